// zorvik-diagram [--net FILE] OUTPUT.png
// Draws a network's neurons and weighted connections into a PNG picture.
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <iostream>
#include <string>

#include "Bitmap.h"
#include "Errors.h"
#include "ZyxFann.h"

namespace {

constexpr char kUsage[] = "usage: zorvik-diagram [--net FILE] OUTPUT.png\n";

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
    std::string net = "number_train.net";
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--net" && i + 1 < argc)
            net = argv[++i];
        else if (output.empty() && !arg.starts_with("--"))
            output = arg;
        else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (output.empty()) {
        std::cerr << kUsage;
        return 2;
    }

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
