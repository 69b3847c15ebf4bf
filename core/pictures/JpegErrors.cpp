#include "core/pictures/JpegErrors.h"

namespace {

void exitWithError(j_common_ptr info)
{
    auto *exit = reinterpret_cast<JpegErrorExit *>(info->err);
    (*info->err->format_message)(info, exit->message);
    std::longjmp(exit->jump, 1);
}

// Warnings (such as a truncated file, whose missing rows come out grey) are not shown anywhere.
void ignoreMessage(j_common_ptr) {}

} // namespace

void prepareJpegErrorExit(JpegErrorExit &exit)
{
    jpeg_std_error(&exit.manager);
    exit.manager.error_exit = exitWithError;
    exit.manager.output_message = ignoreMessage;
    exit.message[0] = '\0';
}
