#pragma once

#include <QByteArrayView>
#include <QString>

// The text of fetched HTML bytes. The charset is taken, in this order, from the Content-Type
// header's charset, a byte-order mark, a <meta charset> or <meta http-equiv="Content-Type"> near
// the top of the page; without any, UTF-8 when the bytes are valid UTF-8, else Windows-1252.
// Latin-1 and ASCII are read as Windows-1252, as browsers do.
QString decodeHtml(QByteArrayView bytes, QByteArrayView contentType = {});
