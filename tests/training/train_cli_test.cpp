// zorvik-train's command line: help and version, every bad value named with
// status 2 before any work, and the style sheet drawn without a display.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "CommandLine.h"
#include "StrokeModels.h"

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
                               "--real-copies", "--real-picture", "--measure"})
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

}  // namespace
