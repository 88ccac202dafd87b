// zorvik-diagram [--net FILE] OUTPUT
// Draws a network's neurons and weighted connections into a picture whose
// format follows OUTPUT's extension.
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <cstdio>

#include "Bitmap.h"
#include "CommandLine.h"
#include "Errors.h"
#include "ImageFile.h"
#include "NetworkOption.h"
#include "ZyxFann.h"

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    TCommandLine cli("zorvik-diagram",
                     "Draws a network's neurons and weighted connections into a picture: blue neurons, orange bias "
                     "neurons, red lines for weights below 1, black from 1, wider for larger.\n"
                     "Exit status: 0 written, 1 the network or the picture failed (an existing OUTPUT is left as it "
                     "was), 2 a bad command line.");
    addNetworkOption(cli);
    cli.parser.addPositionalArgument("OUTPUT", "The picture to write; its extension (.png, .jpg, .bmp, ...) names the format.");
    cli.process(application.arguments());
    if (cli.parser.positionalArguments().size() != 1) cli.fail("give exactly one OUTPUT");
    const QString output = cli.parser.positionalArguments().front();
    const QByteArray format = outputImageFormat(cli, output);

    const std::unique_ptr<TZyxFann> network = loadNetworkOption(cli, application.applicationDirPath());
    try {
        TBitmap diagram;
        network->CreateNeuronBmp(diagram);
        const QImage image(diagram.ScanLine(0), diagram.Width(), diagram.Height(), diagram.Stride(), QImage::Format_BGR888);
        QString error;
        if (!saveImage(image, output, format, error))
            throw Exception("「" + output.toStdString() + "」に書き込めません: " + error.toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvik-diagram: %s\n", e.what());
        return 1;
    }
    return 0;
}
