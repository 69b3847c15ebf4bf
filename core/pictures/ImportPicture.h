#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The picture as the store keeps it: a JPEG that already fits the 300 x 300 box byte for byte;
// any other picture (larger, or another format the toolkit reads) scaled and encoded as the editor
// does. Throws Error when the bytes are no readable picture or one too large to decode.
QByteArray storedPicture(QByteArrayView picture);
