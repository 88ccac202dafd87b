// zorvik-recognize [--net FILE] [--tsv] [--number] [--taught FILE [--teach DIGITS] [--untaught]] [--explain OUT] IMAGE...
// Recognises drawings saved as image files, as "認証" does in the window,
// with the network adapted to a list of taught drawings when one is given,
// reads the digits of a number drawn side by side, and draws what the network
// saw when asked.
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <clocale>
#include <cstdio>
#include <iostream>

#include "CommandLine.h"
#include "Errors.h"
#include "Explanation.h"
#include "ImageFile.h"
#include "InkImage.h"
#include "FileBytes.h"
#include "Learner.h"
#include "NetworkOption.h"
#include "NumberFormat.h"
#include "RecognitionForm.h"
#include "TaughtFileLock.h"
#include "ZyxFann.h"

namespace {

// Standard input is read whole before decoding; beyond this it is refused.
constexpr qint64 kMaxInputBytes = 128 << 20;

// A float as the shortest text that reads back the same, with '.' whatever the locale.
std::string plainNumber(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The same number of fields for every image: with no ink, "-" stands for the digit and each output;
// scores that name no digit give "-" for the digit alone.
void printTsv(const std::string& path, const std::optional<TRecognition>& result)
{
    std::cout << path << '\t' << (result && result->digit ? IntToStr(*result->digit) : "-");
    for (std::size_t i = 0; i < kOutputCount; ++i) std::cout << '\t' << (result ? plainNumber(result->outputs[i]) : "-");
    std::cout << '\n';
}

// The digits read, then each one's winning score; "-" for a score that names no digit, and alone for no ink.
void printNumberTsv(const std::string& path, const TNumberReading& reading)
{
    std::cout << path << '\t' << (reading.digits.empty() ? "-" : reading.number);
    for (const TNumberDigit& digit : reading.digits) {
        const TRecognition& r = digit.recognition;
        std::cout << '\t' << (r.digit ? plainNumber(r.outputs[static_cast<std::size_t>(*r.digit)]) : "-");
    }
    std::cout << '\n';
}

// The file name, then the digits read, as the plain mode says a blank drawing,
// then a taught number's note as the window's memo ends with it.
void printNumber(const std::string& path, const TNumberReading& reading, const TFormAnswer& answer)
{
    std::cout << path << '\n' << (reading.digits.empty() ? "何も描かれていません" : reading.number) << '\n';
    if (answer.noted) std::cout << answer.memo.back() << '\n';
}

// The memo's lines, a taught drawing's note after them as in the window's memo, then the label.
void printAsWindow(const std::string& path, const std::optional<TRecognition>& result, const TFormAnswer& answer)
{
    std::cout << path << '\n';
    if (!result) {
        std::cout << "何も描かれていません\n";
        return;
    }
    for (const std::string& line : answer.memo) std::cout << line << '\n';
    std::cout << result->caption << '\n';
}

// Whether the list in the file can be read: none at all is nothing taught; a
// damaged file is refused, and left as it is.
void checkTaught(const std::filesystem::path& file)
{
    try {
        parseDrawings(kTaughtHeader, ReadWholeFile(file, kMaxTaughtFileBytes));
    } catch (const EFileUnreadable& e) {
        if (e.Code() == std::errc::no_such_file_or_directory) return;
        throw Exception("「" + file.string() + "」を読み込めません: " + e.what());
    } catch (const Exception& e) {
        throw Exception("「" + file.string() + "」は壊れています: " + e.what());
    }
}

// The drawing in the file, or on standard input for "-".
std::unique_ptr<TBitmap> readDrawing(const QString& image, QString& error)
{
    if (image != "-") return loadInkBitmap(image, error);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        error = input.errorString();
        return nullptr;
    }
    QByteArray bytes = input.read(kMaxInputBytes + 1);
    if (bytes.size() > kMaxInputBytes) {
        error = QString("標準入力が %1 バイトを超えます").arg(kMaxInputBytes);
        return nullptr;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readInkBitmap(buffer, error);
}

// The picture of what the network saw, as the window shows it.
void writeExplanation(const TBitmap& picture, const QString& file, const QByteArray& format)
{
    QString error;
    if (!saveImage(bitmapImage(picture), file, format, error))
        throw Exception("「" + file.toStdString() + "」に書き込めません: " + error.toStdString());
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    std::setlocale(LC_ALL, "");  // the memo lines take the user's decimal separator, as in the window

    TCommandLine cli("zorvik-recognize",
                     QString("Recognises drawings saved as images, as the window's 認証 does: for each IMAGE the "
                             "file name, the ten memo lines and the verdict.\n"
                             "With --tsv, one line per IMAGE of tab-separated fields: the file name, the digit read, "
                             "then the outputs for the digits 0 to 9 (with '.' as decimal point). A drawing with no "
                             "ink gives '-' for the digit and for each output. Outputs that are not all finite "
                             "numbers name no digit: the verdict says so, and the digit field is '-'.\n"
                             "With --number, reads the digits of a number drawn side by side in each IMAGE, each digit "
                             "as 認証 reads a single one: the file name, then the digits left to right ('?' for a digit "
                             "whose outputs are not all finite numbers). With --tsv as well: the file name, the digits "
                             "read ('-' for no ink), then each digit's winning output ('-' for a '?'). --teach DIGITS "
                             "then gives the whole number (2026), one digit for each digit drawn, and --explain pictures "
                             "the split.\n"
                             "Images larger than %1 pixels a side are refused.\n"
                             "With --taught FILE, reads with the network adapted to the drawings taught in FILE, as the "
                             "window does with its own list (~/.local/share/zorvik/taught.tsv); a FILE that does not "
                             "exist means nothing taught. With --teach DIGIT as well, each IMAGE is first added to FILE "
                             "as DIGIT (FILE is made if needed) and read again, and the window's memo line on what was "
                             "learned follows the ten lines. The same drawing taught again as the same digit adds "
                             "nothing; as another digit, its lesson is replaced. An IMAGE with no ink teaches nothing "
                             "and is named on standard error. Programs teaching FILE at once take turns through "
                             "FILE.lock beside it.\n"
                             "Exit status: 0 every IMAGE read, 1 an IMAGE, the network or FILE could not be read or "
                             "written, 2 a bad command line.")
                         .arg(kMaxInkImageSide));
    addNetworkOption(cli);
    cli.parser.addOption({"tsv", "Print one tab-separated line per image."});
    cli.parser.addOption({"number", "Read the digits of a number drawn side by side."});
    cli.parser.addOption({"taught", "Read with the network adapted to the drawings taught in FILE.", "FILE"});
    cli.parser.addOption({"teach",
                          "Teach each IMAGE as DIGIT (0 to 9), or with --number as the number's DIGITS, into the "
                          "--taught FILE first.",
                          "DIGIT"});
    cli.parser.addOption({"untaught",
                          "Take back the newest drawing taught in the --taught FILE first, as the window's "
                          "最後に教えたことを取り消す does, and print the window's line on it; IMAGEs are then optional."});
    cli.parser.addOption({"explain",
                          "Also draw what the network saw in the one IMAGE into OUT, as the window's "
                          "ネットワークが見たもの shows it: the square cut out with the drawing's bounding box, "
                          "the 16 x 16 glyph, its 32 inputs as bars and the ten scores; with --number, each digit's box, "
                          "glyph and scores. OUT's extension (.png, .jpg, "
                          ".bmp, ...) names the format; it is written whole or not at all.",
                          "OUT"});
    cli.parser.addPositionalArgument("IMAGE...", "Drawings to read (PNG, JPEG, BMP, ...); - reads one from standard input.");
    cli.process(application.arguments());
    const QStringList images = cli.parser.positionalArguments();
    const bool untaught = cli.parser.isSet("untaught");
    if (untaught && !cli.parser.isSet("taught")) cli.fail("--untaught needs --taught FILE, the list to take a lesson from");
    if (images.isEmpty() && !untaught) cli.fail("give at least one IMAGE");
    const bool tsv = cli.parser.isSet("tsv");
    const std::filesystem::path taughtFile = QFile::encodeName(cli.parser.value("taught")).toStdString();
    const bool teaching = cli.parser.isSet("teach");
    if (teaching && !cli.parser.isSet("taught")) cli.fail("--teach needs --taught FILE, the list to teach into");
    const bool number = cli.parser.isSet("number");
    const int32_t digit = teaching && !number ? static_cast<int32_t>(cli.integer("teach", 0, 9)) : 0;
    const std::string digits = cli.parser.value("teach").toStdString();
    if (teaching && number && (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos))
        cli.fail("--teach with --number takes the number's digits, 0 to 9, such as 2026");
    const QString explanation = cli.parser.value("explain");
    QByteArray explanationFormat;
    if (cli.parser.isSet("explain")) {
        if (images.size() != 1) cli.fail("--explain draws one drawing: give exactly one IMAGE");
        explanationFormat = outputImageFormat(cli, explanation);
    }

    TRecognitionForm form;
    form.create(1, 1);
    form.setNumberMode(number);
    std::filesystem::path networkFile;
    form.ZyxFann = loadNetworkOption(cli, application.applicationDirPath(), recognitionNetworkFault, &networkFile);
    std::unique_ptr<TTaughtFile> store;
    if (cli.parser.isSet("taught")) {
        try {
            checkTaught(taughtFile);
        } catch (const std::exception& e) {
            std::cerr << "zorvik-recognize: " << e.what() << '\n';
            return 1;
        }
        store = std::make_unique<TTaughtFile>(taughtFile, taughtFileLock(taughtFile));
        const std::string notice = form.startLearning(readRehearsal(rehearsalBeside(networkFile)), *store);
        if (!notice.empty()) std::cerr << "zorvik-recognize: " << notice << '\n';
    }
    if (untaught) {
        std::cout << form.undo(LocaleDecimalSeparator()).memo.back() << '\n';
        if (!form.keepsTaught()) return 1;
    }
    const std::string separator = LocaleDecimalSeparator();
    int status = 0;
    for (const QString& image : images) {
        const std::string path = image.toStdString();
        try {
            QString error;
            form.bmp = readDrawing(image, error);
            if (!form.bmp) throw Exception("画像を読み込めません: " + error.toStdString());
            const bool drawn = glyphSquare(*form.bmp).has_value();
            const TFormAnswer answer = !teaching || !drawn ? form.recognise(separator)
                                       : number            ? form.teachNumber(digits, separator)
                                                           : form.teach(digit, separator);
            if (number)
                tsv ? printNumberTsv(path, *form.number()) : printNumber(path, *form.number(), answer);
            else
                tsv ? printTsv(path, form.reading()) : printAsWindow(path, form.reading(), answer);
            if (!explanationFormat.isEmpty()) writeExplanation(form.explanation(), explanation, explanationFormat);
            // Asked to teach, a blank image is a lesson not given, and a list not kept is work lost.
            if (teaching && !drawn) throw Exception("何も描かれていないため、教えていません");
            if (teaching && number && form.number()->digits.size() != digits.size()) throw Exception(answer.memo.back());
            if (teaching && !form.keepsTaught()) throw Exception("教えた絵を「" + taughtFile.string() + "」に保存できませんでした");
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << "zorvik-recognize: " << path << ": " << e.what() << '\n';
            status = 1;
        }
    }
    return status;
}
