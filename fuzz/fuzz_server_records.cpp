#include "apps/saffin-exchange/UploadArchive.h"
#include "apps/saffin-exchange/UploadCheck.h"
#include "core/common/Error.h"

#include <cstddef>
#include <cstdint>

// The record, text and picture checks behind the archive, which the archive's checksums keep
// the other targets from reaching. Input: 4 bytes little-endian length of "RezList.new", its
// bytes, then the bytes of "Rezepte.new".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const size_t indexSize =
        std::min<size_t>(size - 4, data[0] | data[1] << 8 | data[2] << 16 | size_t(data[3]) << 24);
    const char *bytes = reinterpret_cast<const char *>(data) + 4;
    const UploadFiles files{QByteArray(bytes, qsizetype(indexSize)),
                            QByteArray(bytes + indexSize, qsizetype(size - 4 - indexSize))};
    UploadLimits limits;
    limits.pictureSide = 1024;
    try {
        checkUploadFiles(files, limits);
    } catch (const Error &) {
    }
    return 0;
}
