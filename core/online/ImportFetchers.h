#pragma once

#include "core/import/ImportSource.h"
#include "core/import/StoreImport.h"

class WebFetcher;

// The import readers' view of the web client: pages with their type, final address and whether their
// server is on the own network; pictures as bytes, from the own network only for a recipe that came
// from there. Both keep a reference to web, which must outlive them.
PageFetcher pageFetcher(WebFetcher &web);
PictureFetcher pictureFetcher(WebFetcher &web);
