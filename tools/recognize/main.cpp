// zorvik-recognize [--net FILE] [--tsv] IMAGE...
// Recognises drawings saved as image files, as "認証" does in the window.
#include <QCoreApplication>
#include <QStringList>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <iostream>

#include "Errors.h"
#include "InkImage.h"
#include "NumberFormat.h"
#include "Recognition.h"
#include "ZyxFann.h"

namespace {

constexpr char kUsage[] = "usage: zorvik-recognize [--net FILE] [--tsv] IMAGE...\n";

// A float as the shortest text that reads back the same, with '.' whatever the locale.
std::string plainNumber(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

void printTsv(const std::string& path, const std::optional<TRecognition>& result)
{
    std::cout << path << '\t' << (result ? IntToStr(result->digit) : "-");
    if (result)
        for (float output : result->outputs) std::cout << '\t' << plainNumber(output);
    std::cout << '\n';
}

void printAsWindow(const std::string& path, const std::optional<TRecognition>& result)
{
    std::cout << path << '\n';
    if (!result) {
        std::cout << "何も描かれていません\n";
        return;
    }
    for (const std::string& line : result->memoLines) std::cout << line << '\n';
    std::cout << result->caption << '\n';
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    std::setlocale(LC_ALL, "");  // the memo lines take the user's decimal separator, as in the window

    std::string net = "number_train.net";
    bool tsv = false;
    QStringList images;
    const QStringList args = application.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == "--net" && i + 1 < args.size())
            net = args[++i].toStdString();
        else if (args[i] == "--tsv")
            tsv = true;
        else if (args[i].startsWith("--") && args[i] != "--") {
            std::cerr << kUsage;
            return 2;
        } else
            images << args[i];
    }
    if (images.isEmpty()) {
        std::cerr << kUsage;
        return 2;
    }

    TZyxFann network{std::filesystem::path(net)};
    if (!network.HasNetwork()) {
        std::cerr << "zorvik-recognize: " << network.LoadError() << '\n';
        return 1;
    }

    const std::string separator = LocaleDecimalSeparator();
    int status = 0;
    for (const QString& image : images) {
        const std::string path = image.toStdString();
        try {
            QString error;
            const std::unique_ptr<TBitmap> ink = loadInkBitmap(image, error);
            if (!ink) throw Exception("画像を読み込めません: " + error.toStdString());
            const std::optional<TRecognition> result = recognise(*ink, network, separator);
            tsv ? printTsv(path, result) : printAsWindow(path, result);
        } catch (const std::exception& e) {
            std::cerr << "zorvik-recognize: " << path << ": " << e.what() << '\n';
            status = 1;
        }
    }
    return status;
}
