#pragma once

#include "core/common/Error.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back to
// the setjmp of the step that called into libjpeg; the steps using it hold no objects with
// destructors, so nothing is skipped by the jump.
struct JpegErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Points the manager's fatal errors at the jump and silences its warnings.
void prepareJpegErrorExit(JpegErrorExit &exit);
