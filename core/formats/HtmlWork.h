#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// What gumbo would go through for a page, estimated from its tags before parsing. The parser keeps a
// stack of open elements and walks it on most tags, and it compares every attribute of a tag with
// the ones before it; a page made to keep those long costs it time with the square of its size.
// The estimate follows the parser's own rules for what opens, closes and reopens an element
// (an end tag that closes nothing closes nothing, formatting elements come back after a block
// closes them, <template> holds elements) and errs on the side of more work.
struct HtmlWork {
    int deepest = 0;  // the most elements open at once
    qint64 steps = 0; // stack entries and attribute pairs the parser visits
};

// Stops counting once steps passes stopAt, so that a hostile page costs no more than a normal one.
HtmlWork htmlWork(QByteArrayView html, qint64 stopAt);
