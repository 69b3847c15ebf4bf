#include "apps/saffin-exchange/UploadCheck.h"
#include "apps/saffin-exchange/UploadMail.h"
#include "core/common/Error.h"

#include <cstddef>
#include <cstdint>

// A whole received message: MIME parsed, the attachment taken and checked as receive does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    UploadLimits limits;
    limits.indexBytes = 256 << 10;
    limits.dataBytes = 1 << 20;
    limits.pictureSide = 1024;
    try {
        const UploadMail mail =
            readUploadMail(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), 2 << 20);
        checkUpload(mail.archive, limits);
    } catch (const Error &) {
    }
    return 0;
}
