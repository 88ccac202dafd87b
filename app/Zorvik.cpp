// Zorvik: recognises one digit drawn with the mouse.
#include <QApplication>

#include "ZorvikU.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TZorvikF window;
    ZorvikF = &window;
    window.show();
    return application.exec();
}
