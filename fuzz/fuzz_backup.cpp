#include "core/backup/BackupArchive.h"
#include "fuzz/FuzzReaders.h"

// The whole check of a backup archive from memory, with limits small enough to be reached.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(data, size, [](QByteArrayView bytes) {
        BackupLimits limits;
        limits.manifestBytes = 64 * 1024;
        limits.fileBytes = kFuzzLimit;
        limits.ratioFloorBytes = 64 * 1024;
        readBackup(bytes, limits);
    });
}
