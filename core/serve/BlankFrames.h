#pragma once

#include <QByteArray>
#include <QList>

// The smallest H.264 stream a phone's player takes: Constrained Baseline, every picture a plain grey
// predicted from nothing, so the bits can be written out directly instead of encoded. Each unit is
// one NAL unit without a start code, as an MP4 sample holds it after its length.
struct BlankFrames {
    QByteArray sequenceParameters; // the sequence parameter set
    QByteArray pictureParameters;  // the picture parameter set
    QList<QByteArray> frames;      // a key frame, then frames that repeat it
};

// `width` and `height` in whole macroblocks of 16 pixels.
BlankFrames blankFrames(int widthInBlocks, int heightInBlocks, int frameCount);
