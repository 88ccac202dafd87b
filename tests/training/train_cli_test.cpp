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
#include <set>
#include <sys/wait.h>

#include "CommandLine.h"
#include "DrawingList.h"
#include "Rehearsal.h"
#include "StrokeModels.h"
#include "WriterSplit.h"

namespace {

// What one run left behind: its exit status, -1 until it has run, and all it wrote to standard
// output and standard error.
struct TTrainRun {
    int status = -1;
    std::string out, err;
};

// Each test gets a fixture, and so a folder, of its own, removed with its contents when the test
// ends. Files named without a path in the arguments land there.
class TrainCliTest : public testing::Test {
protected:
    QTemporaryDir dir;

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Runs zorvik-train with no display, in the temporary folder.
    TTrainRun train(const std::string& arguments) const
    {
        // popen hands back only standard output, so standard error goes to a file. ZORVIK_TRAIN is
        // a string literal joined to its neighbours by the compiler. The arguments go through the
        // shell unquoted, which splits them at spaces.
        const std::string command = "cd '" + dir.path().toStdString() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " ZORVIK_TRAIN
                                    " " + arguments + " 2>'" + path("err.txt") + "'";
        TTrainRun run;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        // Reads until the pipe is at its end before closing it; a child with more to write than
        // the pipe holds would otherwise be cut off. Appending by length keeps zero bytes too.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
        // pclose waits for the program to finish, so err.txt is complete only from here on and
        // must be read after it. The wait status carries more than the exit code, which
        // WEXITSTATUS takes out.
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
                               "--pen", "--real-copies", "--real-picture", "--measure", "--jobs", "--writer-group"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // Only the program's name is looked for, so an unrelated message on standard error does not
    // fail the test.
    EXPECT_EQ(help.err.find("zorvik-train"), std::string::npos) << help.err;

    const TTrainRun version = train("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("zorvik-train ") + zorvikVersion() + "\n");
}

// Each bad value is refused by name before any file is read or written.
TEST_F(TrainCliTest, BadValuesAreNamedWithStatusTwo)
{
    // Each row pairs the arguments with a word the message must contain. An option without its
    // value, an unknown option and a stray word are looked for without the leading dashes.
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
        {"--styles 1499", "--styles"},     {"--real-copies 0", "--real-copies"},
        {"--jobs 0", "--jobs"},            {"--jobs two", "--jobs"},
        {"--writer-group 5", "--writer-group"}, {"--writer-group -1", "--writer-group"},
    };
    for (const auto& c : cases) {
        // The tested arguments must come last: the row with a bare "--epochs" lacks its value only
        // because nothing follows. The data folder does not exist, so its name in the message
        // would show that the program had already gone looking for it.
        const TTrainRun run = train(std::string("--data missing --out net.net ") + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.err.find("missing"), std::string::npos) << c.arguments << ": no work before the options are right";
        EXPECT_TRUE(run.out.empty()) << c.arguments;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("net.net")));
}

// The real strokes' tables are read first, so a bad line of either is named
// before the MNIST files are looked for, and nothing is written.
TEST_F(TrainCliTest, AMalformedRealStrokeTableIsNamedByLine)
{
    const std::string header = "digit\tsource\twriter\tstrokes\n";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the program reads it.
    std::ofstream(path("good.tsv")) << header << "1\taga\taga/x\t0,0 0,100\n";
    std::ofstream(path("bad.tsv")) << header << "1\taga\taga/x\t0,0 0,100\n7\taga\taga/x\t0,0 5;\n";
    // The bad table is given to each option in turn with a good one for the other, so both must be
    // checked. The status is 1 here, as the options themselves are right; 2 is for wrong options.
    for (const char* tables : {"--real bad.tsv --pen good.tsv", "--real good.tsv --pen bad.tsv"}) {
        const TTrainRun run = train(std::string("--data missing --out net.net ") + tables);
        EXPECT_EQ(run.status, 1) << tables;
        EXPECT_NE(run.err.find("bad.tsv:3: stroke 1: '5' is not a point"), std::string::npos) << tables << ": " << run.err;
        EXPECT_EQ(run.err.find("missing"), std::string::npos) << tables << ": " << run.err;
    }
    for (const char* tables : {"--real no-such.tsv --pen good.tsv", "--real good.tsv --pen no-such.tsv"}) {
        const TTrainRun absent = train(std::string("--data missing --out net.net ") + tables);
        EXPECT_EQ(absent.status, 1) << tables;
        EXPECT_NE(absent.err.find("no-such.tsv: cannot be read"), std::string::npos) << tables << ": " << absent.err;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("net.net")));
}

TEST_F(TrainCliTest, StyleSheetIsDrawnWithoutADisplay)
{
    const TTrainRun run = train("--style-sheet sheet.png");
    ASSERT_EQ(run.status, 0) << run.err;
    QImage sheet;
    ASSERT_TRUE(sheet.load(dir.filePath("sheet.png"), "PNG"));
    // Each row is 84 pixels high, so the height alone gives the number of styles drawn.
    EXPECT_EQ(sheet.height(), 84 * int(strokeModels().size())) << "a row per style";
    // Ink in every row.
    for (int row = 0; row < int(strokeModels().size()); ++row) {
        int dark = 0;
        // Looks at pixel rows 2 to 81 of the 84, leaving out both edges so that a neighbour's ink
        // isn't counted, and from column 200 on, so that nothing further left can pass for a
        // drawing. Dark means a grey below 64 of 255.
        for (int y = row * 84 + 2; y < row * 84 + 82; ++y)
            for (int x = 200; x < sheet.width(); ++x) dark += qGray(sheet.pixel(x, y)) < 64;
        EXPECT_GT(dark, 100) << strokeModels()[std::size_t(row)].name;
    }

    // The folder is missing, so the picture can't be saved; the run must fail and name the file.
    const TTrainRun refused = train("--style-sheet no-such-folder/sheet.png");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("no-such-folder/sheet.png"), std::string::npos) << refused.err;
}

// A file that can't be opened gives an empty string, so callers must check for that before
// comparing: two missing files would look equal.
std::string fileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// A whole run in small: the 1,000 MNIST test digits of tests/data as both
// MNIST sets, the 400 held-out real digits of tests/data given 25 writers of
// their own so that most are trained on (the first 300 as the UNIPEN table,
// the rest as the pendigits one), two networks, a few drawings each.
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
    std::ofstream tables[2] = {std::ofstream(path("real.tsv")), std::ofstream(path("pen.tsv"))};
    std::size_t heldOut[2] = {0, 0}, count[2] = {0, 0};
    std::set<std::string> trainedWriters[2];
    // Digit 303, for example, goes to the second table as writer "pen/w3", since 303 % 25 = 3. The
    // source is part of the writer's name, so the two tables have no writer in common.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t t = i < 300 ? 0 : 1;
        const std::string source = t ? "pen" : "tst", writer = source + "/w" + std::to_string(i % 25);
        std::ofstream& table = tables[t];
        if (count[t]++ == 0) table << "digit\tsource\twriter\tstrokes\n";
        // The test asks the same isHeldOutWriter for its own expected figures: held-out digits are
        // counted one by one, trained writers through a set, since each has many digits.
        heldOut[t] += isHeldOutWriter(writer);
        if (!isHeldOutWriter(writer)) trainedWriters[t].insert(writer);
        table << int(digits[i].digit) << "\t" << source << "\t" << writer << "\t";
        // Points are parted by spaces and strokes by semicolons, in whole hundredths: a stroke (0,
        // 0), (0, 1) and then one starting at (1, 0) are written "0,0 0,100;100,0".
        for (std::size_t k = 0; k < digits[i].strokes.size(); ++k)
            for (std::size_t p = 0; p < digits[i].strokes[k].size(); ++p)
                table << (p ? " " : k ? ";" : "") << std::lround(digits[i].strokes[k][p].x * 100) << ","
                      << std::lround(digits[i].strokes[k][p].y * 100);
        table << "\n";
    }
    // Closing writes out what is still buffered; the program would otherwise read tables cut
    // short.
    for (std::ofstream& table : tables) table.close();

    // No argument below names small.rehearsal: the program writes it along with small.net.
    const std::vector<QString> files{"small.net", "small.rehearsal", "mnist.png", "styles.png", "real.png"};
    std::string reports[2];
    for (const int jobs : {1, 2}) {
        // The number of jobs is the one thing that differs between the runs. The output names stay
        // the same, so even a report that mentions them can be compared whole.
        const TTrainRun run = train("--data mnist --real real.tsv --pen pen.tsv --networks 2 --copies 2 --validation 100 --styles 1500 "
                                    "--real-copies 6 --epochs 1 --hidden 16,8 --style-test 100 --style-validation 50 "
                                    "--out small.net --picture mnist.png --style-picture styles.png --real-picture real.png "
                                    "--jobs " + std::to_string(jobs));
        ASSERT_EQ(run.status, 0) << run.err;
        reports[jobs - 1] = run.out;
        // The outputs are moved away after each run, so the second starts without them and a file
        // it failed to write can't be mistaken for the first run's.
        const QString kept = QString("run%1/").arg(jobs);
        ASSERT_TRUE(QDir(dir.path()).mkpath(kept));
        for (const QString& file : files) ASSERT_TRUE(QDir(dir.path()).rename(file, kept + file)) << file.toStdString();
    }
    const char* names[2] = {"UNIPEN", "pendigits"};
    for (const std::size_t t : {0, 1}) {
        // The report must agree with what was counted while writing the tables: the digits trained
        // on are all of a table's digits less those of held-out writers.
        const std::string line = std::string("Real strokes, ") + names[t] + ": " + std::to_string(count[t] - heldOut[t]) +
                                 " digits of " + std::to_string(trainedWriters[t].size()) + " writers trained on, " +
                                 std::to_string(heldOut[t]) + " of";
        EXPECT_NE(reports[0].find(line), std::string::npos) << line << "\n" << reports[0];
        EXPECT_NE(reports[0].find(std::string("Held-out writers' accuracy, ") + names[t]), std::string::npos) << reports[0];
    }
    EXPECT_EQ(reports[1], reports[0]) << "the report";
    for (const QString& file : files) {
        // Checked for content first, as two empty results would compare equal.
        const std::string one = fileBytes(dir.filePath("run1/" + file));
        EXPECT_FALSE(one.empty()) << file.toStdString();
        EXPECT_EQ(fileBytes(dir.filePath("run2/" + file)), one) << file.toStdString();
    }

    const std::vector<TDrawing> rehearsal = readDrawings(path("run1/small.rehearsal"), kRehearsalHeader);
    ASSERT_EQ(rehearsal.size(), kOutputCount * std::size_t(3 * kRehearsalEach));
    // The braces start every count at zero. The total alone would not show a digit with too many
    // drawings and another with too few, so each is counted.
    std::array<int32_t, kOutputCount> perDigit{};
    for (const TDrawing& d : rehearsal) ++perDigit[std::size_t(d.digit)];
    for (const int32_t n : perDigit) EXPECT_EQ(n, 3 * kRehearsalEach) << "as many of each kind";
}

}  // namespace
