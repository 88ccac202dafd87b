// Zorvik: recognises one digit drawn with the mouse.
#include <QApplication>
#include <QIcon>

#include "ZorvikU.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(":/icons/zorvik.png"));
    TZorvikF window;
    ZorvikF = &window;
    window.show();
    return application.exec();
}
