// Zorvik: recognises one digit drawn with the mouse.
#include <QApplication>
#include <QFont>

#include "ZorvikU.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Where the Windows gothic face is absent, the metric-compatible IPA one stands in.
    QFont::insertSubstitutions("ＭＳ ゴシック", {"MS Gothic", "IPAGothic", "IPAゴシック"});
    TZorvikF window;
    ZorvikF = &window;
    window.show();
    return application.exec();
}
