#pragma once

// The languages whose ingredient lines the kitchen code reads and writes. The language decides the
// decimal mark, the spelling of units and how plurals fold; lines of other languages read as English.
enum class Language { German, English };
