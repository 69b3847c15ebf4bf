#pragma once

#include "core/import/ImportedRecipe.h"
#include "core/kitchen/RecipeParts.h"

// The parts of an imported recipe as the source gave them: its description, the yield, time and
// nutrition lines, the steps in their sections, its notes and the page's address. A line that a
// reader of the stored text would take for another part is put where it belongs: a fact, note or
// source line among the steps, a step that heads what follows.
RecipeParts importedParts(const ImportedRecipe &recipe);
