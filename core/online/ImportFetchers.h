#pragma once

#include "core/import/ImportSource.h"
#include "core/import/StoreImport.h"

class WebFetcher;

// The import readers' view of the web client: pages with their type and final address, pictures
// as bytes. Both keep a reference to web, which must outlive them.
PageFetcher pageFetcher(WebFetcher &web);
PictureFetcher pictureFetcher(WebFetcher &web);
