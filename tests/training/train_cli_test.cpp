// zorvik-train's command line: help and version, every bad value named with
// status 2 before any work, the style sheet drawn without a display, and a
// small run that writes the same bytes on one thread as on two.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "CommandLine.h"
#include "DrawingList.h"
#include "StrokeModels.h"
#include "WriterSplit.h"

namespace {

struct TTrainRun {
    int status = -1;
    std::string out, err;
};

class TrainCliTest : public testing::Test {
protected:
    QTemporaryDir dir;

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Runs zorvik-train with no display, in the temporary folder.
    TTrainRun train(const std::string& arguments) const
    {
        const std::string command = "cd '" + dir.path().toStdString() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " ZORVIK_TRAIN
                                    " " + arguments + " 2>'" + path("err.txt") + "'";
        TTrainRun run;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
        run.status = WEXITSTATUS(pclose(pipe));
        std::ifstream err(path("err.txt"));
        run.err.assign(std::istreambuf_iterator<char>(err), {});
        return run;
    }
};

TEST_F(TrainCliTest, HelpAndVersionGoToStandardOutput)
{
    const TTrainRun help = train("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: zorvik-train"), std::string::npos) << help.out;
    for (const char* option : {"--hidden", "--epochs", "--networks", "--styles", "--style-test", "--style-picture", "--seed", "--real",
                               "--real-copies", "--real-picture", "--measure", "--jobs"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(help.err.find("zorvik-train"), std::string::npos) << help.err;

    const TTrainRun version = train("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("zorvik-train ") + zorvikVersion() + "\n");
}

// Each bad value is refused by name before any file is read or written.
TEST_F(TrainCliTest, BadValuesAreNamedWithStatusTwo)
{
    const struct {
        const char* arguments;
        const char* named;
    } cases[] = {
        {"--epochs abc", "--epochs"},      {"--epochs -5", "--epochs"},  {"--epochs 0", "--epochs"},
        {"--rate nan", "--rate"},          {"--rate inf", "--rate"},     {"--final-rate -0.1", "--final-rate"},
        {"--hidden 64,,32", "--hidden"},   {"--hidden 0", "--hidden"},   {"--copies 1.5", "--copies"},
        {"--styles -1", "--styles"},       {"--seed x", "--seed"},       {"--no-such-option", "no-such-option"},
        {"--epochs", "epochs"},            {"stray", "arguments"},      {"--networks 0", "--networks"},
        {"--real-copies -1", "--real-copies"}, {"--real-copies x", "--real-copies"},
        {"--styles 499", "--styles"},      {"--real-copies 0", "--real-copies"},
        {"--jobs 0", "--jobs"},            {"--jobs two", "--jobs"},
    };
    for (const auto& c : cases) {
        const TTrainRun run = train(std::string("--data missing --out net.net ") + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.err.find("missing"), std::string::npos) << c.arguments << ": no work before the options are right";
        EXPECT_TRUE(run.out.empty()) << c.arguments;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("net.net")));
}

// The real strokes' table is read first, so a bad line is named before the
// MNIST files are looked for, and nothing is written.
TEST_F(TrainCliTest, AMalformedRealStrokeTableIsNamedByLine)
{
    std::ofstream(path("bad.tsv")) << "digit\tsource\twriter\tstrokes\n1\taga\taga/x\t0,0 0,100\n7\taga\taga/x\t0,0 5;\n";
    const TTrainRun run = train("--data missing --out net.net --real bad.tsv");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("bad.tsv:3: stroke 1: '5' is not a point"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("missing"), std::string::npos) << run.err;

    const TTrainRun absent = train("--data missing --out net.net --real no-such.tsv");
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.err.find("no-such.tsv: cannot be read"), std::string::npos) << absent.err;
    EXPECT_FALSE(QFile::exists(dir.filePath("net.net")));
}

TEST_F(TrainCliTest, StyleSheetIsDrawnWithoutADisplay)
{
    const TTrainRun run = train("--style-sheet sheet.png");
    ASSERT_EQ(run.status, 0) << run.err;
    QImage sheet;
    ASSERT_TRUE(sheet.load(dir.filePath("sheet.png"), "PNG"));
    EXPECT_EQ(sheet.height(), 84 * int(strokeModels().size())) << "a row per style";
    // Ink in every row.
    for (int row = 0; row < int(strokeModels().size()); ++row) {
        int dark = 0;
        for (int y = row * 84 + 2; y < row * 84 + 82; ++y)
            for (int x = 200; x < sheet.width(); ++x) dark += qGray(sheet.pixel(x, y)) < 64;
        EXPECT_GT(dark, 100) << strokeModels()[std::size_t(row)].name;
    }

    const TTrainRun refused = train("--style-sheet no-such-folder/sheet.png");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("no-such-folder/sheet.png"), std::string::npos) << refused.err;
}

std::string fileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// A whole run in small: the 1,000 MNIST test digits of tests/data as both
// MNIST sets, the 400 held-out real digits of tests/data given 25 writers of
// their own so that most are trained on, two networks, a few drawings each.
TEST_F(TrainCliTest, ASmallRunWritesTheSameBytesOnOneThreadAsOnTwo)
{
    const QString data = QString(std::getenv("ZORVIK_SOURCE_DIR")) + "/tests/data/";
    ASSERT_TRUE(QDir(dir.path()).mkpath("mnist"));
    for (const auto& [from, to] : {std::pair{"t1000-images-idx3-ubyte", "train-images-idx3-ubyte"},
                                   {"t1000-labels-idx1-ubyte", "train-labels-idx1-ubyte"},
                                   {"t1000-images-idx3-ubyte", "t10k-images-idx3-ubyte"},
                                   {"t1000-labels-idx1-ubyte", "t10k-labels-idx1-ubyte"}})
        ASSERT_TRUE(QFile::copy(data + from, dir.filePath(QString("mnist/") + to)));
    std::vector<TRealDigit> digits = readRealDigits(std::filesystem::path(data.toStdString()) / "unipen-heldout.tsv");
    std::ofstream table(path("real.tsv"));
    table << "digit\tsource\twriter\tstrokes\n";
    std::size_t heldOut = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::string writer = "tst/w" + std::to_string(i % 25);
        heldOut += isHeldOutWriter(writer);
        table << int(digits[i].digit) << "\ttst\t" << writer << "\t";
        for (std::size_t k = 0; k < digits[i].strokes.size(); ++k)
            for (std::size_t p = 0; p < digits[i].strokes[k].size(); ++p)
                table << (p ? " " : k ? ";" : "") << std::lround(digits[i].strokes[k][p].x * 100) << ","
                      << std::lround(digits[i].strokes[k][p].y * 100);
        table << "\n";
    }
    table.close();

    const std::vector<QString> files{"small.net", "small.rehearsal", "mnist.png", "styles.png", "real.png"};
    std::string reports[2];
    for (const int jobs : {1, 2}) {
        const TTrainRun run = train("--data mnist --real real.tsv --networks 2 --copies 1 --validation 100 --styles 500 "
                                    "--real-copies 2 --epochs 1 --hidden 16,8 --style-test 100 --style-validation 50 "
                                    "--out small.net --picture mnist.png --style-picture styles.png --real-picture real.png "
                                    "--jobs " + std::to_string(jobs));
        ASSERT_EQ(run.status, 0) << run.err;
        reports[jobs - 1] = run.out;
        const QString kept = QString("run%1/").arg(jobs);
        ASSERT_TRUE(QDir(dir.path()).mkpath(kept));
        for (const QString& file : files) ASSERT_TRUE(QDir(dir.path()).rename(file, kept + file)) << file.toStdString();
    }
    EXPECT_NE(reports[0].find("Real strokes: " + std::to_string(digits.size() - heldOut) + " digits of"), std::string::npos)
        << reports[0];
    EXPECT_NE(reports[0].find(", " + std::to_string(heldOut) + " of"), std::string::npos) << reports[0];
    EXPECT_EQ(reports[1], reports[0]) << "the report";
    for (const QString& file : files) {
        const std::string one = fileBytes(dir.filePath("run1/" + file));
        EXPECT_FALSE(one.empty()) << file.toStdString();
        EXPECT_EQ(fileBytes(dir.filePath("run2/" + file)), one) << file.toStdString();
    }

    const std::vector<TDrawing> rehearsal = readDrawings(path("run1/small.rehearsal"), kRehearsalHeader);
    ASSERT_EQ(rehearsal.size(), 1500u);
    std::array<int32_t, kOutputCount> perDigit{};
    for (const TDrawing& d : rehearsal) ++perDigit[std::size_t(d.digit)];
    for (const int32_t n : perDigit) EXPECT_EQ(n, 150) << "50 of each kind";
}

}  // namespace
