#pragma once

#include <QByteArray>

// A small grey video without sound, as an MP4 file. Cook mode plays it muted in a loop where the
// browser offers no wake lock (a page over plain HTTP on the home network): a playing video keeps
// a phone's screen on. Made by the program itself, once.
const QByteArray &awakeVideo();
