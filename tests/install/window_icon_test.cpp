// Runs the program's own main() offscreen and checks, once its event loop has
// started, that the window shows the application's icon in every size a
// desktop asks for.
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "ZorvikU.h"

namespace {

bool iconShown()
{
    if (!ZorvikF || !ZorvikF->isVisible()) return std::fputs("the window is not shown\n", stderr), false;
    const QIcon icon = ZorvikF->windowIcon();
    if (icon.isNull()) return std::fputs("the window has no icon\n", stderr), false;
    for (const int size : {16, 32, 48, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        // Opaque paper at the centre, clear corners outside the rounded square.
        if (image.width() != size || qAlpha(image.pixel(size / 2, size / 2)) != 255 || qAlpha(image.pixel(0, 0)) != 0) {
            std::fprintf(stderr, "the %d px icon is not the application's\n", size);
            return false;
        }
    }
    return true;
}

void checkOnceRunning()
{
    QTimer::singleShot(0, [] { QApplication::exit(iconShown() ? 0 : 1); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(checkOnceRunning)
