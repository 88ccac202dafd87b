// zorvik-screenshot OUTPUT.png
// Opens the window, draws a "3" with mouse events, presses "認証" and saves
// a picture of the window: the README's screenshot, made by the program itself.
#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <iostream>

#include "Image.h"
#include "ZorvikU.h"
#include "ui_ZorvikU.h"

namespace {

void send(QWidget* area, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), area->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &event);
}

// A stroke through the points, as a hand on the mouse would make it.
void stroke(QWidget* area, std::initializer_list<QPoint> points)
{
    send(area, QEvent::MouseButtonPress, *points.begin(), Qt::LeftButton);
    for (QPoint p : points) send(area, QEvent::MouseMove, p, Qt::LeftButton);
    send(area, QEvent::MouseButtonRelease, *(points.end() - 1), Qt::NoButton);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: zorvik-screenshot OUTPUT.png\n";
        return 2;
    }
    TZorvikF window;
    window.show();
    stroke(window.ui->Image1, {{130, 110}, {170, 80}, {230, 75}, {275, 100}, {280, 145}, {250, 185}, {205, 205},
                               {255, 220}, {290, 265}, {285, 310}, {245, 345}, {185, 350}, {135, 325}});
    window.ui->Button2->click();
    if (!window.grab().save(argv[1])) {
        std::cerr << "zorvik-screenshot: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
