// zorvik-diagram [--net FILE] OUTPUT.png
// Draws a network's neurons and weighted connections into a PNG picture.
#include <QCoreApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <iostream>
#include <string>

#include "Bitmap.h"
#include "CommandLine.h"
#include "Errors.h"
#include "ZyxFann.h"

namespace {

// Written through a temporary file that replaces OUTPUT only once whole.
bool savePng(const TBitmap& bitmap, const QString& output, QString& error)
{
    const QImage image(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(), QImage::Format_BGR888);
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    TCommandLine cli("zorvik-diagram", "Draws a network's neurons and weighted connections into a PNG picture.");
    cli.parser.addOption({"net", "The network to draw (default number_train.net).", "FILE", "number_train.net"});
    cli.parser.addPositionalArgument("OUTPUT.png", "The picture to write.");
    cli.process(application.arguments());
    if (cli.parser.positionalArguments().size() != 1) cli.fail("give exactly one OUTPUT.png");
    const std::string net = cli.parser.value("net").toStdString();
    const std::string output = cli.parser.positionalArguments().front().toStdString();

    try {
        TZyxFann network{std::filesystem::path(net)};
        if (!network.HasNetwork()) throw Exception(network.LoadError());
        TBitmap diagram;
        network.CreateNeuronBmp(diagram);
        QString error;
        if (!savePng(diagram, QString::fromStdString(output), error))
            throw Exception("「" + output + "」に書き込めません: " + error.toStdString());
    } catch (const std::exception& e) {
        std::cerr << "zorvik-diagram: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
