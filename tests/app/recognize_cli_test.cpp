// zorvik-recognize as a user runs it: images in, memo lines or TSV out,
// clear messages and a failing status for what it cannot read.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/stat.h>

#include "DrawingList.h"
#include "Explanation.h"
#include "FileBytes.h"
#include "InkCanvas.h"
#include "Learner.h"
#include "NetworkLookup.h"
#include "NumberExplanation.h"
#include "NumberReading.h"
#include "Recognition.h"
#include "TaughtFile.h"
#include "ToolRun.h"
#include "ZyxFann.h"

namespace {

class RecognizeCli : public testing::Test {
protected:
    QTemporaryDir dir;

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const uint32_t layers[] = {32, 25, 20, 10};
        TZyxFann(layers, 1.0f).SaveToFile(path("net.net"));
        QImage blank(120, 120, QImage::Format_RGB32);
        blank.fill(Qt::white);
        ASSERT_TRUE(blank.save(dir.filePath("blank.png")));
        QImage digit = blank;
        QPainter painter(&digit);
        painter.setPen(QPen(Qt::black, 8));
        painter.drawLine(60, 10, 60, 110);
        painter.end();
        ASSERT_TRUE(digit.save(dir.filePath("one.png")));
    }

    // The test folder's image as an ink bitmap.
    std::unique_ptr<TBitmap> inkOf(const char* name) const
    {
        const QImage image = QImage(dir.filePath(name)).convertToFormat(QImage::Format_BGR888);
        auto ink = std::make_unique<TBitmap>(image.width(), image.height());
        for (int y = 0; y < image.height(); ++y) std::memcpy(ink->ScanLine(y), image.constScanLine(y), image.width() * 3);
        return ink;
    }

    // 1 0 7 side by side, into number.png.
    void drawNumber() const
    {
        QImage number(300, 120, QImage::Format_RGB32);
        number.fill(Qt::white);
        QPainter painter(&number);
        painter.setPen(QPen(Qt::black, 8));
        painter.drawLine(40, 10, 40, 110);
        painter.drawEllipse(100, 10, 60, 100);
        painter.drawPolyline(QPolygon({QPoint(200, 10), QPoint(280, 10), QPoint(230, 110)}));
        painter.end();
        ASSERT_TRUE(number.save(dir.filePath("number.png")));
    }

    // The tool with these arguments, in the C locale, from the test's folder
    // (or `folder`), with `input` on standard input.
    TToolRun run(const std::vector<std::string>& args, const std::string& folder = "", const std::string& input = "",
                 const char* program = ZORVIK_RECOGNIZE) const
    {
        std::vector<std::string> call{program};
        call.insert(call.end(), args.begin(), args.end());
        return runTool({.args = call, .folder = folder, .env = {{"LC_ALL", "C"}}, .input = input});
    }
};

std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(part);
            part.clear();
        } else
            part += c;
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

TEST_F(RecognizeCli, PrintsWhatTheWindowShows)
{
    const TToolRun r = run({"--net", path("net.net"), path("one.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = split(r.out, '\n');
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], path("one.png"));

    // The same lines as recognition of the same bitmap in this process.
    const std::unique_ptr<TBitmap> ink = inkOf("one.png");
    TZyxFann net(std::filesystem::path(path("net.net")));
    const auto expected = recognise(*ink, net, ".");
    ASSERT_TRUE(expected);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[1 + i], expected->memoLines[i]);
    EXPECT_EQ(lines[11], expected->caption);
}

// --explain writes the picture the window shows for the same drawing and
// scores, pixel for pixel, and prints what it prints without it.
TEST_F(RecognizeCli, ExplainWritesThePictureTheWindowShows)
{
    TZyxFann net(std::filesystem::path(path("net.net")));
    for (const char* image : {"one.png", "blank.png"}) {
        const std::string picture = path("explained.png");
        const TToolRun r = run({"--net", path("net.net"), "--explain", picture, path(image)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, run({"--net", path("net.net"), path(image)}).out);
        const std::unique_ptr<TBitmap> ink = inkOf(image);
        TBitmap expected;
        drawExplanation(expected, *ink, recognise(*ink, net, "."), ".");
        const QImage drawn(expected.ScanLine(0), expected.Width(), expected.Height(), expected.Stride(), QImage::Format_BGR888);
        EXPECT_EQ(QImage(QString::fromStdString(picture)).convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32))
            << image;
    }
}

TEST_F(RecognizeCli, ExplainWritesScoresWithTheLocalesSeparator)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const auto explained = [&](const char* locale, const char* name) {
        const TToolRun r = runTool({.args = {ZORVIK_RECOGNIZE, "--net", path("net.net"), "--explain", path(name), path("one.png")},
                                    .env = {{"LC_ALL", locale}}});
        EXPECT_EQ(r.status, 0) << r.err;
        return QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
    };
    const std::unique_ptr<TBitmap> ink = inkOf("one.png");
    TZyxFann net(std::filesystem::path(path("net.net")));
    TBitmap comma;
    drawExplanation(comma, *ink, recognise(*ink, net, ","), ",");
    const QImage expected =
        QImage(comma.ScanLine(0), comma.Width(), comma.Height(), comma.Stride(), QImage::Format_BGR888).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(explained("de_DE.UTF-8", "de.png"), expected);
    EXPECT_NE(explained("C", "c.png"), expected);
}

// One picture for one drawing, in a format its name tells; what cannot be
// done is refused before any work, and a drawing that cannot be read leaves
// the picture as it was.
TEST_F(RecognizeCli, ExplainTakesOneImageAndANameThatTellsTheFormat)
{
    const std::string picture = path("explained.png");
    const TToolRun two = run({"--net", path("net.net"), "--explain", picture, path("one.png"), path("blank.png")});
    EXPECT_EQ(two.status, 2);
    EXPECT_NE(two.err.find("--explain"), std::string::npos) << two.err;
    EXPECT_TRUE(two.out.empty());
    EXPECT_FALSE(std::filesystem::exists(picture));

    const TToolRun text = run({"--net", path("net.net"), "--explain", path("explained.txt"), path("one.png")});
    EXPECT_EQ(text.status, 2);
    EXPECT_NE(text.err.find("explained.txt"), std::string::npos) << text.err;
    EXPECT_TRUE(text.out.empty());

    std::ofstream(picture) << "what was there\n";
    const TToolRun missing = run({"--net", path("net.net"), "--explain", picture, path("missing.png")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("missing.png"), std::string::npos) << missing.err;
    std::ifstream kept(picture);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "what was there\n");
}

TEST_F(RecognizeCli, TsvGivesOneLineOfTwelveFieldsPerImage)
{
    const TToolRun r = run({"--tsv", "--net", path("net.net"), path("one.png"), path("blank.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = split(r.out, '\n');
    ASSERT_EQ(lines.size(), 2u);
    const auto drawn = split(lines[0], '\t');
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_EQ(drawn[0], path("one.png"));
    EXPECT_TRUE(drawn[1].size() == 1 && std::isdigit(drawn[1][0]));
    for (int i = 2; i < 12; ++i) EXPECT_NO_THROW((void)std::stof(drawn[i])) << drawn[i];
    // No ink: "-" stands for the digit and each output, in as many fields.
    std::string blank = path("blank.png");
    for (int i = 0; i < 11; ++i) blank += "\t-";
    EXPECT_EQ(lines[1], blank);
}

// --number reads the digits side by side as the core does; --tsv adds each digit's winning output.
TEST_F(RecognizeCli, NumberPrintsTheDigitsReadLeftToRight)
{
    drawNumber();
    const TZyxFann net(path("net.net"));
    const TNumberReading expected = recogniseNumber(*inkOf("number.png"), net, ".");
    ASSERT_EQ(expected.digits.size(), 3u);

    const TToolRun plain = run({"--number", "--net", path("net.net"), path("number.png"), path("blank.png")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(split(plain.out, '\n'),
              (std::vector<std::string>{path("number.png"), expected.number, path("blank.png"), "何も描かれていません"}));

    const TToolRun tsv = run({"--number", "--tsv", "--net", path("net.net"), path("number.png"), path("blank.png")});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    const auto lines = split(tsv.out, '\n');
    ASSERT_EQ(lines.size(), 2u);
    const auto fields = split(lines[0], '\t');
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0], path("number.png"));
    EXPECT_EQ(fields[1], expected.number);
    for (std::size_t i = 0; i < 3; ++i) {
        const TRecognition& r = expected.digits[i].recognition;
        EXPECT_EQ(std::stof(fields[2 + i]), r.outputs[static_cast<std::size_t>(*r.digit)]) << fields[2 + i];
    }
    EXPECT_EQ(lines[1], path("blank.png") + "\t-");
}

// With --number, --teach takes the whole number: a digit for each digit drawn, or nothing is taught.
TEST_F(RecognizeCli, NumberTeachesEachDigitOnlyWhenTheCountsAgree)
{
    drawNumber();
    const auto teach = [&](const char* digits) {
        return run({"--number", "--net", path("net.net"), "--taught", path("taught.tsv"), "--teach", digits, path("number.png")});
    };
    const TToolRun bad = teach("1x7");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--teach"), std::string::npos) << bad.err;
    const TToolRun two = teach("17");
    EXPECT_EQ(two.status, 1);
    EXPECT_NE(two.err.find("描いたものは 3 桁に分かれました。2 桁の数では教えられないため、何も教えていません。"), std::string::npos)
        << two.err;
    EXPECT_FALSE(std::filesystem::exists(path("taught.tsv")));

    const TToolRun three = teach("107");
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_NE(three.out.find("\n「107」と覚えました（教えた絵 3 枚）"), std::string::npos) << three.out;
    std::vector<int32_t> digits;
    for (const TDrawing& d : parseDrawings(kTaughtHeader, ReadWholeFile(path("taught.tsv"), kMaxTaughtFileBytes))) digits.push_back(d.digit);
    EXPECT_EQ(digits, (std::vector<int32_t>{1, 0, 7}));
}

// --explain with --number writes the core's picture of the split, pixel for pixel.
TEST_F(RecognizeCli, NumberExplanationPicturesTheSplit)
{
    drawNumber();
    const TToolRun r = run({"--number", "--net", path("net.net"), "--explain", path("split.png"), path("number.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::unique_ptr<TBitmap> ink = inkOf("number.png");
    TBitmap expected;
    drawNumberExplanation(expected, *ink, recogniseNumber(*ink, TZyxFann(path("net.net")), "."), ".");
    const std::unique_ptr<TBitmap> written = inkOf("split.png");
    ASSERT_EQ(written->Width(), expected.Width());
    ASSERT_EQ(written->Height(), expected.Height());
    for (int32_t y = 0; y < expected.Height(); ++y)
        ASSERT_EQ(std::memcmp(written->ScanLine(y), expected.ScanLine(y), std::size_t(expected.Width()) * 3), 0) << "row " << y;
}

// A network with a NaN weight scores every digit NaN: the memo lines list
// them, the verdict names no digit, and the TSV digit field is "-".
TEST_F(RecognizeCli, ScoresThatAreNotNumbersNameNoDigit)
{
    const std::string net = std::filesystem::absolute("data/nan-weight.net").string();
    const TToolRun window = run({"--net", net, path("one.png")});
    ASSERT_EQ(window.status, 0) << window.err;
    const auto lines = split(window.out, '\n');
    ASSERT_EQ(lines.size(), 12u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[1 + i], std::to_string(i) + " :   NAN");
    EXPECT_EQ(lines[11], kUnusableScoresCaption);

    const TToolRun tsv = run({"--tsv", "--net", net, path("one.png")});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    std::string row = path("one.png") + "\t-";
    for (int i = 0; i < 10; ++i) row += "\tnan";
    EXPECT_EQ(tsv.out, row + "\n");
}

TEST_F(RecognizeCli, ReadsADrawingFromStandardInput)
{
    const TToolRun fromFile = run({"--tsv", "--net", path("net.net"), path("one.png")});
    const TToolRun fromInput = run({"--tsv", "--net", path("net.net"), "-"}, "", path("one.png"));
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, "-" + fromFile.out.substr(path("one.png").size()));
}

TEST_F(RecognizeCli, RefusesAFolderAndATooLargeImageSayingWhy)
{
    QImage wide(4097, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    ASSERT_TRUE(wide.save(dir.filePath("wide.png")));
    QImage widest(4096, 1, QImage::Format_RGB32);
    widest.fill(Qt::white);
    ASSERT_TRUE(widest.save(dir.filePath("widest.png")));
    const TToolRun r = run({"--tsv", "--net", path("net.net"), dir.path().toStdString(), path("wide.png"), path("widest.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(dir.path().toStdString() + ": 画像を読み込めません: フォルダーです"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wide.png: 画像を読み込めません: 4097×1 ピクセルの画像は大きすぎます（縦横とも 4096 ピクセルまで）"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(split(r.out, '\n').size(), 1u);  // the largest allowed is read
    EXPECT_TRUE(r.out.starts_with(path("widest.png") + "\t-")) << r.out;
}

TEST_F(RecognizeCli, GoesOnPastAMissingImageAndFails)
{
    const TToolRun r = run({"--tsv", "--net", path("net.net"), path("missing.png"), path("one.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.png"), std::string::npos) << r.err;
    EXPECT_EQ(split(r.out, '\n').size(), 1u);
}

TEST_F(RecognizeCli, RefusesABrokenNetwork)
{
    std::ofstream(path("broken.net")) << "FANN_FLO_2.1\nnum_layers=4\n";
    const TToolRun r = run({"--net", path("broken.net"), path("one.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("broken.net"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());

    const uint32_t layers[] = {16, 10};
    TZyxFann(layers, 1.0f).SaveToFile(path("small.net"));
    const TToolRun small = run({"--net", path("small.net"), path("one.png")});
    EXPECT_EQ(small.status, 1);
    EXPECT_NE(small.err.find("入力 16 個"), std::string::npos) << small.err;
}

// Without --net the network is found as the window finds it: here, from a
// folder without one, beside the sources of this build tree.
TEST_F(RecognizeCli, FindsTheNetworkFromAnotherFolder)
{
    const TToolRun r = run({"--tsv", path("one.png")}, dir.path().toStdString());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(split(r.out, '\n').size(), 1u);
}

// An installed copy finds the network in ../share/zorvik beside its own
// folder, wherever the prefix was moved and whatever folder it runs from.
TEST_F(RecognizeCli, AnInstalledCopyFindsItsNetworkBesideItself)
{
    const std::filesystem::path prefix = path("moved prefix");
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "zorvik");
    std::filesystem::copy_file(ZORVIK_RECOGNIZE, prefix / "bin" / "zorvik-recognize");
    const std::string program = (prefix / "bin" / "zorvik-recognize").string();
    const std::string installed = (prefix / "share" / "zorvik" / kNetworkFile).string();
    std::filesystem::copy_file(path("net.net"), installed);
    std::filesystem::create_directories(path("elsewhere"));

    const TToolRun found = run({"--tsv", path("one.png")}, path("elsewhere"), "", program.c_str());
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.err, "");  // no file in the working folder: nothing to say

    // A broken network in the working folder is passed over, and the user hears which file is in use.
    const std::string broken = path("elsewhere") + "/number_train.net";
    std::ofstream(broken) << "not a network\n";
    const TToolRun passedOver = run({"--tsv", path("one.png")}, path("elsewhere"), "", program.c_str());
    EXPECT_EQ(passedOver.status, 0) << passedOver.err;
    EXPECT_EQ(split(passedOver.out, '\n').size(), 1u);
    EXPECT_TRUE(passedOver.err.starts_with("zorvik-recognize: 「" + installed + "」のネットワークを使います。")) << passedOver.err;
    EXPECT_NE(passedOver.err.find("\n「" + broken + "」を読み込めません: "), std::string::npos) << passedOver.err;
    std::filesystem::remove(broken);

    std::filesystem::remove(installed);
    const TToolRun missing = run({"--tsv", path("one.png")}, path("elsewhere"), "", program.c_str());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    // Each place tried is named, and no more: an installed copy does not reach into the sources.
    EXPECT_EQ(missing.err, "zorvik-recognize: 使えるネットワークが見つかりません。探した場所:\n"
                           "「" + path("elsewhere") + "/number_train.net」を読み込めません: ファイルがありません\n"
                           "「" + installed + "」を読み込めません: ファイルがありません\n");
}

}  // namespace

// --taught FILE reads with the network adapted to FILE's list; --teach adds
// each image to it first. The same list reads the same every time, and a
// list that does not exist is nothing taught.
TEST_F(RecognizeCli, TeachesIntoAListAndReadsWithIt)
{
    const std::string list = path("my/taught.tsv");
    const TToolRun plain = run({"--tsv", "--net", path("net.net"), path("one.png")});
    const TToolRun none = run({"--tsv", "--net", path("net.net"), "--taught", list, path("one.png")});
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, plain.out);
    EXPECT_FALSE(std::filesystem::exists(list));

    const TToolRun teach = run({"--net", path("net.net"), "--taught", list, "--teach", "7", path("one.png"), path("blank.png")});
    // A blank drawing teaches nothing, and a lesson asked for and not given is a failure, named.
    EXPECT_EQ(teach.status, 1);
    EXPECT_EQ(teach.err, "zorvik-recognize: " + path("blank.png") + ": 何も描かれていないため、教えていません\n");
    const auto lines = split(teach.out, '\n');
    ASSERT_EQ(lines.size(), 15u);  // one.png, ten lines, the note, the verdict; blank.png and what it says
    EXPECT_TRUE(lines[11].starts_with("「7」と覚えました（教えた絵 1 枚）。")) << lines[11];
    EXPECT_TRUE(lines[12].ends_with("を描きましたよね？")) << lines[12];
    EXPECT_EQ(lines[14], "何も描かれていません");  // a blank drawing teaches nothing
    std::ifstream saved(list);
    std::string header, row;
    std::getline(saved, header);
    std::getline(saved, row);
    EXPECT_EQ(header, "zorvik-taught 1");
    EXPECT_TRUE(row.starts_with("7\t")) << row;
    EXPECT_FALSE(std::getline(saved, row));

    const TToolRun adapted = run({"--net", path("net.net"), "--taught", list, path("one.png")});
    ASSERT_EQ(adapted.status, 0) << adapted.err;
    // What teaching printed for one.png, but for the note on what was learned.
    std::string taughtReading;
    for (std::size_t i = 0; i <= 12; ++i)
        if (i != 11) taughtReading += lines[i] + "\n";
    EXPECT_EQ(adapted.out, taughtReading);
    EXPECT_EQ(run({"--net", path("net.net"), "--taught", list, path("one.png")}).out, adapted.out);
    // Taught as a 7, it scores a 7 higher than the plain network does.
    const std::string plainSeven = split(plain.out, '\t')[2 + 7];
    const std::string taughtSeven = split(run({"--tsv", "--net", path("net.net"), "--taught", list, path("one.png")}).out, '\t')[2 + 7];
    EXPECT_GT(std::stof(taughtSeven), std::stof(plainSeven));
    // Read as the window reads: with the adapted network, the list recalled.
    TZyxFann net(std::filesystem::path(path("net.net")));
    TLearner learner(net, {});
    learner.setTaught(readDrawings(list, kTaughtHeader));
    const auto expected = recognise(*inkOf("one.png"), learner.reader(), ".");
    ASSERT_TRUE(expected);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[1 + i], expected->memoLines[i]);
}

TEST_F(RecognizeCli, RefusesADamagedListAndLeavesIt)
{
    const std::string list = path("taught.tsv");
    std::ofstream(list) << "zorvik-taught 1\n3\t4080\n";
    const TToolRun r = run({"--net", path("net.net"), "--taught", list, "--teach", "3", path("one.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("「" + list + "」は壊れています: 2 行目: 入力が足りません"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    std::ifstream kept(list);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "zorvik-taught 1\n3\t4080\n");
}

TEST_F(RecognizeCli, TeachNeedsAListAndADigit)
{
    for (const auto& args : std::vector<std::vector<std::string>>{{"--teach", "3", path("one.png")},
                                                                  {"--taught", path("t.tsv"), "--teach", "10", path("one.png")},
                                                                  {"--taught", path("t.tsv"), "--teach", "x", path("one.png")}}) {
        const TToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("--teach"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(path("t.tsv")));
}

// --untaught takes back the newest lesson of the list and says which.
TEST_F(RecognizeCli, TakesBackTheNewestLesson)
{
    const std::string list = path("undo.tsv");
    ASSERT_EQ(run({"--net", path("net.net"), "--taught", list, "--teach", "3", path("one.png")}).status, 0);
    const TToolRun undone = run({"--net", path("net.net"), "--taught", list, "--untaught"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(undone.out, "最後に教えた「3」を取り消しました（教えた絵 0 枚）。\n");
    EXPECT_TRUE(readDrawings(list, kTaughtHeader).empty());
    EXPECT_EQ(run({"--net", path("net.net"), "--untaught", path("one.png")}).status, 2);
}

// A list is read only from a regular file and only so far: a FIFO or a huge
// file is refused at once, and a bad field is quoted short.
TEST_F(RecognizeCli, AHostileListIsRefusedAtOnceAndBriefly)
{
    const std::string fifo = path("fifo.tsv"), longField = path("long.tsv"), huge = path("huge.tsv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(longField) << "zorvik-taught 1\n" << std::string(30000, '7') << "\n";
    std::ofstream(huge) << "zorvik-taught 1\n" << std::string(1 << 20, '7') << "\n";
    struct Case {
        std::string file;
        std::string says;
    };
    for (const Case& c : {Case{fifo, "通常のファイルではありません"}, Case{longField, "2 行目: 数字は 0 から 9 です: 「7777"},
                          Case{longField, "…」（30000 バイト）"}, Case{huge, "ファイルが大きすぎます（64 KiB まで）"}}) {
        SCOPED_TRACE(c.file);
        const TToolRun r = runTool({.args = {ZORVIK_RECOGNIZE, "--net", path("net.net"), "--taught", c.file, path("one.png")},
                                    .env = {{"LC_ALL", "C"}},
                                    .timeoutMs = 20000});
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 300u);
    }
}

// Two programs teaching one list at once take turns through its lock: of 40
// different drawings taught, 20 by each, the list keeps every one.
TEST_F(RecognizeCli, TwoProgramsTeachingAtOnceLoseNoLesson)
{
    std::set<std::vector<float>> different;
    std::string script;
    for (int i = 0; i < 40; ++i) {
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 8));
        painter.drawLine(10 + 2 * i, 10, 60, 110);
        painter.end();
        const std::string name = "lesson-" + std::to_string(i) + ".png";
        ASSERT_TRUE(image.save(QString::fromStdString(path(name.c_str()))));
        const TInputs inputs = *inkInputs(*inkOf(name.c_str()));
        different.insert({inputs.begin(), inputs.end()});
        if (i % 20 == 0) script += i ? ") & (" : "(";
        script += "\"$0\" --net net.net --taught shared.tsv --teach " + std::to_string(i % 10) + " " + name +
                  " >/dev/null || echo " + name + " failed; ";
    }
    ASSERT_EQ(different.size(), 40u);
    script += ") & wait";
    const TToolRun r = runTool({.args = {"/bin/sh", "-c", script, ZORVIK_RECOGNIZE},
                                .folder = dir.path().toStdString(),
                                .env = {{"LC_ALL", "C"}},
                                .timeoutMs = 120000});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readDrawings(path("shared.tsv"), kTaughtHeader).size(), 40u);
}
