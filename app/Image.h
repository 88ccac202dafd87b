#pragma once
// The drawing area: a widget that owns its picture, paints it at natural size
// from its top-left corner and reports the mouse in its own pixels. It hears
// moves with no button held too, and a press captures the mouse until release.
#include <QWidget>

#include "Bitmap.h"

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    const TBitmap& Picture() const { return FPicture; }
    // The whole picture becomes a copy of the bitmap.
    void assignPicture(const TBitmap& source);
    // Only `rect` of the picture is taken from the bitmap, and only it repainted.
    void copyToPicture(const TBitmap& source, const TRect& rect);

signals:
    void mouseDown(int X, int Y);
    void mouseMove(int X, int Y);
    void mouseUp(int X, int Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TBitmap FPicture;
};
