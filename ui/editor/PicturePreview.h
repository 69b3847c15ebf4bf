#pragma once

#include <QLabel>

// The editor's picture area: the picture fitted into the area with its proportions kept and
// centred; the label's pixmap stays the whole picture.
class PicturePreview : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
