#include "apps/saffin-exchange/UploadCheck.h"
#include "core/common/Error.h"

#include <cstddef>
#include <cstdint>

// The bytes of a mailed "Upload.zip": unpacked and checked whole. Refusals are fine; crashes,
// leaks, undefined behaviour and running past the limits are not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    UploadLimits limits;
    limits.indexBytes = 256 << 10; // small limits keep every run quick; the checks are the same
    limits.dataBytes = 1 << 20;
    limits.pictureSide = 1024;
    try {
        checkUpload(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), limits);
    } catch (const Error &) {
    }
    return 0;
}
