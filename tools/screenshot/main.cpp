// zorvik-screenshot [--explain FILE] [--taught FILE] [--number FILE [--number-explain FILE]] OUTPUT
// Opens the window, draws a "3" with mouse events, presses "認証" and saves
// a picture of the window, and when asked of what its "ネットワークが見たもの"
// then shows and of the window after the 3 key teaches the drawing: the
// README's screenshots, made by the program itself.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "CommandLine.h"
#include "ExplainWindow.h"
#include "Image.h"
#include "ImageFile.h"
#include "ZorvikU.h"
#include "ui_ZorvikU.h"

namespace {

// Reports a failure itself, so main has only to return 1.
bool save(const QImage& image, const QString& file, const QByteArray& format)
{
    QString error;
    if (saveImage(image, file, format, error)) return true;
    std::fprintf(stderr, "zorvik-screenshot: 「%s」に書き込めません: %s\n", qPrintable(file), qPrintable(error));
    return false;
}

// held is the set of buttons still down after the event, as Qt defines it: left for a press or a
// move, none for the release.
void send(QWidget* area, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    // No button causes a move, so Qt expects NoButton here and the held button only in held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), area->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    // Delivered before sendEvent returns, so the event can live on the stack and the points arrive
    // in order.
    QCoreApplication::sendEvent(area, &event);
}

// A stroke through the points, as a hand on the mouse would make it.
void stroke(QWidget* area, std::initializer_list<QPoint> points)
{
    // Needs at least one point, as the first and the last are read unchecked.
    send(area, QEvent::MouseButtonPress, *points.begin(), Qt::LeftButton);
    // The first point is sent again as a move, so three points make a press, three moves and a
    // release.
    for (QPoint p : points) send(area, QEvent::MouseMove, p, Qt::LeftButton);
    send(area, QEvent::MouseButtonRelease, *(points.end() - 1), Qt::NoButton);
}

// 2026, a digit in each quarter of the drawing area.
void drawNumber(QWidget* area)
{
    // Both 2s are the same stroke, the second moved right by 200: they span x from 28 to 108 and
    // from 228 to 308. The 0 and the 6 fill the places between and after them, so the digits are
    // not drawn from left to right.
    for (const int dx : {0, 200})
        stroke(area, {{28 + dx, 175}, {50 + dx, 145}, {82 + dx, 138}, {104 + dx, 160}, {98 + dx, 198}, {28 + dx, 290}, {108 + dx, 288}});
    // Ends where it began, which closes the ring. It spans x from 127 to 199, leaving 19 pixels to
    // the 2 before it and 29 to the 2 after it.
    stroke(area, {{163, 140}, {138, 162}, {127, 215}, {140, 274}, {163, 292}, {187, 275}, {199, 215}, {189, 161}, {163, 140}});
    // Starts 25 pixels right of the second 2, at x 333, and curls back to close the lower loop.
    stroke(area, {{388, 140}, {352, 170}, {333, 228}, {337, 274}, {361, 292}, {389, 276}, {396, 242}, {371, 221}, {340, 236}});
}

}  // namespace

// Works through one window in a fixed order: draw the 3, read it, save; then, as asked, save the
// explanation, teach the 3, and clear and read a number. Each picture shows the state left by the
// steps before it, so moving a step changes the later pictures. The first failed save ends the
// run, and pictures already written stay.
int main(int argc, char* argv[])
{
    // The command line is read before the window's application object, which
    // needs a display: --help and --version work without one.
    TCommandLine cli("zorvik-screenshot",
                     "Opens the window, draws a 3 with the mouse, presses 認証 and saves a picture of the window. "
                     "Without a display, run it with QT_QPA_PLATFORM=offscreen.\n"
                     "Exit status: 0 written, 1 a picture could not be written (an existing file is left as it "
                     "was), 2 a bad command line.");
    cli.parser.addOption({"explain",
                          "Also save the picture the window ネットワークが見たもの shows after 認証 into FILE (its "
                          "extension names the format).",
                          "FILE"});
    cli.parser.addOption({"taught",
                          "Then press the 3 key, teaching the drawing as a 3, and save the window into FILE. The user's "
                          "own taught drawings and settings are neither read nor changed.",
                          "FILE"});
    cli.parser.addOption({"number",
                          "Then press 画像ｸﾘｱ, turn number mode on, draw 2026 with the mouse, press 認証 and save the "
                          "window into FILE.",
                          "FILE"});
    cli.parser.addOption({"number-explain",
                          "With --number, also save what ネットワークが見たもの shows of the number into FILE.", "FILE"});
    cli.parser.addPositionalArgument("OUTPUT", "The picture to write; its extension (.png, .jpg, .bmp, ...) names the format.");
    // The arguments come from argc and argv because there is no application object to ask yet.
    cli.process(TCommandLine::arguments(argc, argv));
    if (cli.parser.positionalArguments().size() != 1) cli.fail("give exactly one OUTPUT");
    const QString output = cli.parser.positionalArguments().front();
    if (cli.parser.isSet("number-explain") && !cli.parser.isSet("number")) cli.fail("--number-explain needs --number FILE");

    // The pictures show the file's network, whatever this user has taught theirs.
    const QTemporaryDir home;
    // home is declared before the application and the window, so it is destroyed after them and
    // its folder exists for as long as they do.
    if (!home.isValid()) {
        std::fprintf(stderr, "zorvik-screenshot: 一時フォルダを作れません: %s\n", qPrintable(home.errorString()));
        return 1;
    }
    // Set before the application and the window are made, so that paths looked up through these
    // variables lead into the temporary folder from the start.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));

    QApplication application(argc, argv);
    // The formats are all settled before the window opens, so no picture is written before every
    // output name has been looked at.
    const QByteArray format = outputImageFormat(cli, output);
    const QString explanation = cli.parser.value("explain"), taught = cli.parser.value("taught");
    // An empty format stands for an option not given; the steps below test that rather than ask
    // the parser again.
    const QByteArray explanationFormat = cli.parser.isSet("explain") ? outputImageFormat(cli, explanation) : QByteArray();
    const QByteArray taughtFormat = cli.parser.isSet("taught") ? outputImageFormat(cli, taught) : QByteArray();
    const QString number = cli.parser.value("number"), numberExplanation = cli.parser.value("number-explain");
    const QByteArray numberFormat = cli.parser.isSet("number") ? outputImageFormat(cli, number) : QByteArray();
    const QByteArray numberExplanationFormat =
        cli.parser.isSet("number-explain") ? outputImageFormat(cli, numberExplanation) : QByteArray();
    TZorvikF window;
    window.show();
    // Coordinates are those of Image1. The 3 spans x from 130 to 290 and y from 75 to 350.
    stroke(window.ui->Image1, {{130, 110}, {170, 80}, {230, 75}, {275, 100}, {280, 145}, {250, 185}, {205, 205},
                               {255, 220}, {290, 265}, {285, 310}, {245, 345}, {185, 350}, {135, 325}});
    // click() emits its signal before it returns, so the grab that follows needs no wait for the
    // event loop.
    window.ui->Button2->click();
    if (!save(window.grab().toImage(), output, format)) return 1;
    // The explanation window is looked up as a child of the main one. grab() renders a widget into
    // a pixmap without reading the screen.
    if (!explanationFormat.isEmpty() &&
        !save(window.findChild<TExplainWindow*>()->grab().toImage(), explanation, explanationFormat))
        return 1;
    if (!taughtFormat.isEmpty()) {
        // Carries the text "3" as well as the key code, as a real key press does.
        QKeyEvent three(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3");
        // Sent straight to the window, so it arrives whether or not the window has the focus. With
        // --number as well, the same window reads the number after this lesson.
        QCoreApplication::sendEvent(&window, &three);
        if (!save(window.grab().toImage(), taught, taughtFormat)) return 1;
    }
    // --number-explain without --number was refused above, so nothing is left to do here.
    if (numberFormat.isEmpty()) return 0;
    // The 3 has to be cleared first, or its ink would lie among the digits of the number.
    window.ui->Button1->click();
    // Turned on before the button is pressed, so that the drawing is read as several digits and
    // not as one.
    window.setNumberMode(true);
    drawNumber(window.ui->Image1);
    window.ui->Button2->click();
    if (!save(window.grab().toImage(), number, numberFormat)) return 1;
    // The same explanation window as before, now showing the number instead of the 3.
    if (!numberExplanationFormat.isEmpty() &&
        !save(window.findChild<TExplainWindow*>()->grab().toImage(), numberExplanation, numberExplanationFormat))
        return 1;
    return 0;
}
