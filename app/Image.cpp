/*
 * Paints an owned bitmap unscaled and turns mouse events into signals carrying whole-pixel
 * coordinates. Picture changes only schedule a repaint through update(); paintEvent later draws
 * the exposed rectangle from the stored copy.
 */
#include "Image.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Window coordinates as whole pixels: floor keeps -0.5 left of the area.
int pixelOf(qreal v) { return static_cast<int>(std::floor(v)); }

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Qt no longer erases the background first, so paintEvent has to fill the exposed area itself,
    // including what lies beyond the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::assignPicture(const TBitmap& source)
{
    FPicture.Assign(source);
    update();
}

void TImage::copyToPicture(const TBitmap& source, const TRect& rect)
{
    // Differing sizes, as on first use with an empty picture, need the whole bitmap.
    if (FPicture.Width() != source.Width() || FPicture.Height() != source.Height()) {
        assignPicture(source);
        return;
    }
    copyRect(FPicture, source, rect);
    // Right and Bottom are exclusive: Left 10 and Right 15 repaint 5 columns, 10 to 14.
    if (!rect.isEmpty()) update(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

void TImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (FPicture.Width() == 0 || FPicture.Height() == 0) return;
    // The picture's rows are four-byte aligned blue-green-red: Qt reads them in place.
    const QImage image(FPicture.ScanLine(0), FPicture.Width(), FPicture.Height(), FPicture.Stride(),
                       QImage::Format_BGR888);
    // One rectangle serves as source and destination, keeping picture and widget coordinates
    // equal.
    painter.drawImage(event->rect().topLeft(), image, event->rect());
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(pixelOf(event->position().x()), pixelOf(event->position().y()));
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(pixelOf(event->position().x()), pixelOf(event->position().y()));
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(pixelOf(event->position().x()), pixelOf(event->position().y()));
}
