#pragma once

#include <QString>

// The address the household's devices reach this machine by: for "every address" ("0.0.0.0", "::"
// or empty) the machine's first private network address (then any other non-loopback one, then
// 127.0.0.1); any other listening address is that address itself.
QString homeAddressFor(const QString &listening);
