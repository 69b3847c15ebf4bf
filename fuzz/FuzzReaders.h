#pragma once

#include "core/common/Error.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

// The limit the fuzz targets read with: small, so that the limit paths are reached too.
inline constexpr qint64 kFuzzLimit = 1 << 20;

// Runs a reader on the fuzzer's bytes; a clear Error is a right answer, anything else a fault.
template <typename Reader> int fuzzReader(const uint8_t *data, size_t size, Reader reader)
{
    try {
        reader(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const Error &) {
    }
    return 0;
}
