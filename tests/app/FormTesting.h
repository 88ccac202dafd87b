#pragma once
// What the window tests do as a user does: strokes with the mouse, a pick from
// the label's or the memo's menu, and pixels read off a grabbed window.
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QWidget>

#include "Bitmap.h"
#include "MouseEvents.h"

// A stroke through the points, as the mouse gives it.
inline void stroke(QWidget* area, std::initializer_list<QPoint> points)
{
    press(area, *points.begin());
    for (QPoint p : points) move(area, p);
    release(area, *(points.end() - 1));
}

// The picture as drawn by the core, as an image to compare with a grab.
inline QImage imageOf(const TBitmap& bitmap)
{
    return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(), QImage::Format_BGR888)
        .convertToFormat(QImage::Format_RGB32);
}

inline QImage grabbed(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QRgb rgbOf(TColor c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }

inline bool anyPixel(const QImage& image, const TRect& area, QRgb colour)
{
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (image.pixel(x, y) == colour) return true;
    return false;
}

// Right-clicks the control, picks the entry of that name from the menu
// that opens, and tells the menu's entries.
inline QStringList pickFromMenu(QWidget* control, const QString& entry)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(control, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return {};
    QStringList entries;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        entries << action->text();
        if (action->text() == entry) chosen = action;
    }
    menu->close();
    if (chosen) chosen->trigger();
    return entries;
}
