#pragma once

#include <QtGlobal>

// What an upload may hold. Hostile input meets these before anything grows with it.
struct UploadLimits {
    qint64 attachmentBytes = 16 << 20; // the zip as mailed
    qint64 indexBytes = 1 << 20;       // "RezList.new" inflated
    qint64 dataBytes = 32 << 20;       // "Rezepte.new" inflated
    qint64 ratioFloorBytes = 64 << 10; // below this an entry may compress as well as it likes
    int compressionRatio = 100;
    int recipes = 100;
    int nameBytes = 200;        // name and author
    qint64 textBytes = 1 << 20; // preparation and ingredients each
    qint64 pictureBytes = 4 << 20;
    int pictureSide = 4096; // pixels, width and height
};
