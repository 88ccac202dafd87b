// zorvik-diagram [--net FILE] [--width N] [--height N] OUTPUT
// Draws a network's neurons and weighted connections into a picture whose
// format follows OUTPUT's extension, scaled smoothly when asked.
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>

#include "Bitmap.h"
#include "CommandLine.h"
#include "Errors.h"
#include "ImageFile.h"
#include "NetworkOption.h"
#include "ZyxFann.h"

namespace {

// The largest side --width and --height take.
constexpr int kMaxScaledSide = 16384;

// The picture at the size asked for (0: not asked), area-averaged so that thin
// lines shade instead of vanishing; a side not asked for keeps the proportions.
QImage scaled(const QImage& image, int width, int height)
{
    // With neither side asked for, the picture goes on at the size it was drawn, with no
    // resampling.
    if (width == 0 && height == 0) return image;
    // Width over height, so a missing width is the height times it and a missing height the width
    // divided by it. A 1000 x 500 picture has ratio 2: asked for 300 wide it becomes 300 x 150,
    // asked for 300 high it becomes 600 x 300.
    const double ratio = double(image.width()) / image.height();
    if (width == 0) width = std::max(1, qRound(height * ratio));
    // At least 1, since a very flat picture could round to a height of 0, which cannot be drawn
    // into.
    if (height == 0) height = std::max(1, qRound(width / ratio));
    // The proportions are already settled above, so both sides are taken literally; when both were
    // asked for, the picture may be stretched.
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    TCommandLine cli("zorvik-diagram",
                     "Draws a network's neurons and weighted connections into a picture: blue neurons, orange bias "
                     "neurons, red lines for weights below 1, black from 1, wider for larger.\n"
                     "Exit status: 0 written, 1 the network or the picture failed (an existing OUTPUT is left as it "
                     "was), 2 a bad command line.");
    addNetworkOption(cli);
    cli.parser.addOption({"width",
                          QString("Scale the finished diagram smoothly to N pixels wide (1 to %1); without --height "
                                  "the height keeps the diagram's proportions.")
                              .arg(kMaxScaledSide),
                          "N"});
    cli.parser.addOption({"height",
                          QString("Scale the finished diagram smoothly to N pixels high (1 to %1); without --width "
                                  "the width keeps the diagram's proportions.")
                              .arg(kMaxScaledSide),
                          "N"});
    cli.parser.addPositionalArgument("OUTPUT", "The picture to write; its extension (.png, .jpg, .bmp, ...) names the format.");
    cli.process(application.arguments());
    // The front() below needs this one argument to exist.
    if (cli.parser.positionalArguments().size() != 1) cli.fail("give exactly one OUTPUT");
    const QString output = cli.parser.positionalArguments().front();
    const QByteArray format = outputImageFormat(cli, output);
    // The accepted range starts at 1, which leaves 0 free to mean that the option was not given.
    const auto side = [&cli](const char* option) { return cli.parser.isSet(option) ? int(cli.integer(option, 1, kMaxScaledSide)) : 0; };
    const int width = side("width"), height = side("height");

    const std::unique_ptr<TZyxFann> network = loadNetworkOption(cli, application.applicationDirPath());
    try {
        TBitmap diagram;
        network->CreateNeuronBmp(diagram);
        const QImage image = scaled(bitmapImage(diagram), width, height);
        // One test covers both steps: a null picture from the bitmap stays null through scaling,
        // and Qt also returns a null one when it cannot scale.
        if (image.isNull()) throw Exception("拡大縮小した図を作れません（メモリが足りない可能性があります）");
        QString error;
        if (!saveImage(image, output, format, error))
            throw Exception("「" + output.toStdString() + "」に書き込めません: " + error.toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvik-diagram: %s\n", e.what());
        return 1;
    }
    return 0;
}
