// What every command-line tool shares: --help on standard output with
// status 0 (without a display or a network), --version, a bad option named
// with status 2; and for those that write a file, the file written whole in
// the format its name asks for, or an existing one left as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>

#include "Explanation.h"
#include "NetTestSupport.h"
#include "ToolRun.h"
#include "ZyxFann.h"

namespace {

struct TTool {
    const char* name;
    const char* path;
};

const TTool kTools[] = {{"zorvik-recognize", ZORVIK_RECOGNIZE},
                        {"zorvik-diagram", ZORVIK_DIAGRAM},
                        {"zorvik-screenshot", ZORVIK_SCREENSHOT},
                        {"zorvik-bench", ZORVIK_BENCH}};

void PrintTo(const TTool& tool, std::ostream* out) { *out << tool.name; }

class ToolManners : public testing::TestWithParam<TTool> {
protected:
    TTempDir dir;  // holds no network

    // The tool run in an empty folder with no display to reach.
    TToolRun run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), GetParam().path);
        return runTool({.args = args,
                        .folder = dir.path().string(),
                        .env = {{"QT_QPA_PLATFORM", {}}, {"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}}});
    }
};

TEST_P(ToolManners, HelpGoesToStandardOutput)
{
    const TToolRun help = run({"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: " + std::string(GetParam().name) + " ")) << help.out;
    EXPECT_NE(help.out.find("Exit status: 0"), std::string::npos) << help.out;
    EXPECT_EQ(run({"-h"}).out, help.out);
    EXPECT_EQ(run({"--help-all"}).out, help.out);
}

TEST_P(ToolManners, VersionNamesTheProgramAndTheProjectVersion)
{
    const TToolRun version = run({"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string(GetParam().name) + " " ZORVIK_VERSION "\n");
}

TEST_P(ToolManners, ABadOptionIsNamedInOneLineWithStatus2)
{
    const TToolRun bad = run({"--no-such-option"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_TRUE(bad.err.starts_with(std::string(GetParam().name) + ": Unknown option 'no-such-option'.\n")) << bad.err;
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolManners, testing::ValuesIn(kTools), [](const auto& info) {
    std::string name = info.param.name + std::string("zorvik-").size();
    return name;
});

// A tool that writes a file: its arguments around the file's name, and a
// file size limit below what it writes but above the network it reads.
struct TWriter {
    const char* name;
    const char* path;
    std::vector<std::string> before;
    std::string outputOption;  // prefix of the output's argument, e.g. "--benchmark_out="
    std::string extension;
    std::string magic;  // the written file's first bytes
    rlim_t tooSmall;  // 0: the failed write is not tried
};

const TWriter kWriters[] = {
    {"diagram", ZORVIK_DIAGRAM, {"--net", "small.net"}, "", ".png", "\x89PNG", 12 << 10},
    {"diagramJpeg", ZORVIK_DIAGRAM, {"--net", "small.net"}, "", ".jpg", "\xFF\xD8\xFF", 12 << 10},
    // Qt's PNG writer leaks a buffer when libpng fails a write, which the
    // sanitizer build reports; the BMP case tries the screenshot's failed write.
    {"screenshot", ZORVIK_SCREENSHOT, {}, "", ".png", "\x89PNG", 0},
    {"screenshotBmp", ZORVIK_SCREENSHOT, {}, "", ".bmp", "BM", 4 << 10},
    {"recognizeExplain", ZORVIK_RECOGNIZE, {"--net", "small.net", "drawing.png"}, "--explain=", ".png", "\x89PNG", 0},
    {"recognizeExplainBmp", ZORVIK_RECOGNIZE, {"--net", "small.net", "drawing.png"}, "--explain=", ".bmp", "BM", 64 << 10},
    {"bench", ZORVIK_BENCH,
     {"--benchmark_filter=BM_Segment$", "--benchmark_repetitions=1", "--benchmark_min_time=0.001"},
     "--benchmark_out=", ".json", "{\n  \"context\"", 256},
};

void PrintTo(const TWriter& writer, std::ostream* out) { *out << writer.name; }

class ToolWrites : public testing::TestWithParam<TWriter> {
protected:
    TTempDir dir;

    void SetUp() override
    {
        const uint32_t layers[] = {32, 2, 10};
        TZyxFann(layers, 1.0f).SaveToFile(dir / "small.net");
        QImage drawing(60, 60, QImage::Format_RGB32);
        drawing.fill(Qt::black);
        ASSERT_TRUE(drawing.save(QString::fromStdString((dir / "drawing.png").string())));
    }

    TToolRun run(const std::string& output, rlim_t limit = RLIM_INFINITY) const
    {
        std::vector<std::string> args{GetParam().path};
        args.insert(args.end(), GetParam().before.begin(), GetParam().before.end());
        args.push_back(GetParam().outputOption + output);
        return runTool({.args = args, .folder = dir.path().string(), .env = {{"QT_QPA_PLATFORM", "offscreen"}}, .fileSizeLimit = limit});
    }

    // The folder's files besides the network and the drawing: no temporary file may stay behind.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename() != "small.net" && entry.path().filename() != "drawing.png")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(ToolWrites, WritesTheFileInTheFormatItsNameAsks)
{
    const std::string output = "out" + GetParam().extension;
    const TToolRun r = run(output);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(readFile(dir / output).starts_with(GetParam().magic));
    EXPECT_EQ(files(), std::vector<std::string>{output});
}

TEST_P(ToolWrites, AFailedWriteLeavesTheExistingFileAsItWas)
{
    if (GetParam().tooSmall == 0) GTEST_SKIP() << "tried in another format";
    const std::string output = "kept" + GetParam().extension;
    writeFile(dir / output, "what was there\n");
    const TToolRun r = run(output, GetParam().tooSmall);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(output), std::string::npos) << r.err;
    EXPECT_EQ(readFile(dir / output), "what was there\n");
    EXPECT_EQ(files(), std::vector<std::string>{output});
}

INSTANTIATE_TEST_SUITE_P(Writers, ToolWrites, testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture tools: the format comes from the name or the name is refused
// before any work; "--" lets a name begin with a dash.
class PictureName : public ToolWrites {};

TEST_P(PictureName, AnUnknownExtensionIsRefusedBeforeAnyWork)
{
    for (const char* name : {"notes.txt", "noextension"}) {
        writeFile(dir / name, "what was there\n");
        const TToolRun r = run(name);
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_NE(r.err.find(std::string("'") + name + "'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(".png"), std::string::npos) << r.err;
        EXPECT_EQ(readFile(dir / name), "what was there\n");
    }
}

TEST_P(PictureName, DoubleDashEndsTheOptions)
{
    std::vector<std::string> args{GetParam().path};
    args.insert(args.end(), GetParam().before.begin(), GetParam().before.end());
    args.insert(args.end(), {"--", "-h.png"});
    const TToolRun r = runTool({.args = args, .folder = dir.path().string(), .env = {{"QT_QPA_PLATFORM", "offscreen"}}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(readFile(dir / "-h.png").starts_with("\x89PNG"));
}

INSTANTIATE_TEST_SUITE_P(Writers, PictureName, testing::Values(kWriters[0], kWriters[2]),
                         [](const auto& info) { return std::string(info.param.name); });

// zorvik-diagram scales the finished picture to the size asked, smoothly: a
// side not asked for keeps the proportions of the 3300 × 300 diagram.
TEST(DiagramSize, ScalesTheFinishedPictureToTheSizeAsked)
{
    TTempDir dir;
    const uint32_t layers[] = {32, 2, 10};
    TZyxFann(layers, 1.0f).SaveToFile(dir / "small.net");
    const struct {
        std::vector<std::string> size;
        QSize expected;
    } cases[] = {{{}, {3300, 300}},
                 {{"--width", "660"}, {660, 60}},
                 {{"--height", "150"}, {1650, 150}},
                 {{"--width", "400", "--height", "300"}, {400, 300}},
                 {{"--width", "5"}, {5, 1}}};
    for (const auto& c : cases) {
        std::vector<std::string> args{ZORVIK_DIAGRAM, "--net", "small.net"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        args.push_back("out.png");
        const TToolRun r = runTool({.args = args, .folder = dir.path().string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const QImage picture(QString::fromStdString((dir / "out.png").string()));
        EXPECT_EQ(picture.size(), c.expected) << testing::PrintToString(c.size);
    }

    // Smoothly: the lines, squeezed to a fifth of their width, shade the white into new colours.
    const TToolRun r = runTool({.args = {ZORVIK_DIAGRAM, "--net", "small.net", "--width", "660", "out.png"}, .folder = dir.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage scaled(QString::fromStdString((dir / "out.png").string()));
    const QList<QRgb> drawn{qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(255, 153, 0)};
    int shaded = 0;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) shaded += !drawn.contains(scaled.pixel(x, y) | 0xFF000000);
    EXPECT_GT(shaded, scaled.width() * scaled.height() / 10);
}

TEST(DiagramSize, ABadSizeIsRefusedBeforeAnyWork)
{
    TTempDir dir;
    for (const std::vector<std::string>& size : {std::vector<std::string>{"--width", "0"}, {"--height", "16385"},
                                                 {"--width", "wide"}, {"--width", "-3"}}) {
        std::vector<std::string> args{ZORVIK_DIAGRAM, "--net", "missing.net"};
        args.insert(args.end(), size.begin(), size.end());
        args.push_back("out.png");
        const TToolRun r = runTool({.args = args, .folder = dir.path().string()});
        EXPECT_EQ(r.status, 2) << size[1];
        EXPECT_TRUE(r.err.starts_with("zorvik-diagram: " + size[0] + " takes a whole number from 1 to 16384, not '" +
                                      size[1] + "'"))
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
    }
}

// zorvik-bench's own command line: Google Benchmark's options pass, others do not.
TEST(BenchCommandLine, PassesGoogleBenchmarksOptionsAndRefusesOthers)
{
    const TToolRun listed = runTool({.args = {ZORVIK_BENCH, "--benchmark_list_tests=true", "--benchmark_filter=Segment"}});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_TRUE(listed.out.starts_with("BM_Segment\n")) << listed.out;

    const std::vector<std::string> refused[] = {{"--benchmark_no_such_flag=1"},
                                                {"--benchmark_repetitions=many"},
                                                {"--benchmark_out=x.json", "--benchmark_out_format=xml"},
                                                {"stray"}};
    for (const auto& args : refused) {
        std::vector<std::string> call{ZORVIK_BENCH};
        call.insert(call.end(), args.begin(), args.end());
        const TToolRun r = runTool({.args = call});
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("Try 'zorvik-bench --help'"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << args.back();
    }
}

TEST(BenchCommandLine, NoColourCodesWhenTheOutputIsNotATerminal)
{
    const TToolRun r = runTool({.args = {ZORVIK_BENCH, "--benchmark_filter=BM_Segment$", "--benchmark_repetitions=2",
                                           "--benchmark_min_time=0.001"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("BM_Segment_median"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

}  // namespace

// zorvik-screenshot --explain saves what "ネットワークが見たもの" shows after
// its 3 is read: the picture's size, the glyph drawn, the 3 marked in orange.
TEST(ScreenshotExplain, SavesThePictureOfWhatTheNetworkSaw)
{
    TTempDir dir;
    const TToolRun r = runTool({.args = {ZORVIK_SCREENSHOT, "--explain", (dir / "seen.png").string(), (dir / "window.png").string()},
                                .env = {{"QT_QPA_PLATFORM", "offscreen"}}});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage window(QString::fromStdString((dir / "window.png").string()));
    EXPECT_EQ(window.size(), QSize(904, 641));
    const QImage seen = QImage(QString::fromStdString((dir / "seen.png").string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(seen.size(), QSize(kExplainWidth, kExplainHeight));
    int glyphInk = 0;
    for (int y = kGlyphArea.Top; y < kGlyphArea.Bottom; ++y)
        for (int x = kGlyphArea.Left; x < kGlyphArea.Right; ++x) glyphInk += qGray(seen.pixel(x, y)) < 128;
    EXPECT_GT(glyphInk, 10 * kGlyphCellSide * kGlyphCellSide);
    const TBarSlot three = scoreBarSlot(3);
    EXPECT_EQ(seen.pixel(three.full.Left, (three.full.Top + three.full.Bottom) / 2), qRgb(255, 0x99, 0));
}

// zorvik-screenshot --taught shows the window after its 3 is taught, and
// neither reads nor writes the user's own taught list.
TEST(ScreenshotTaught, ShowsTheWindowAfterTeachingAndLeavesTheUsersListAlone)
{
    TTempDir dir;
    const std::filesystem::path userData = dir / "data";
    const TToolRun r = runTool({.args = {ZORVIK_SCREENSHOT, "--taught", (dir / "taught.png").string(), (dir / "window.png").string()},
                                .env = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_DATA_HOME", userData.string()}}});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage window = QImage(QString::fromStdString((dir / "window.png").string())).convertToFormat(QImage::Format_RGB32);
    const QImage taught = QImage(QString::fromStdString((dir / "taught.png").string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(taught.size(), window.size());
    int darker = 0;  // the memo's new line: text where the plain window had none
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x) darker += qGray(taught.pixel(x, y)) < 128 && qGray(window.pixel(x, y)) >= 128;
    EXPECT_GT(darker, 200);
    EXPECT_FALSE(std::filesystem::exists(userData / "zorvik"));
}
