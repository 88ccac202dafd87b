// zorvik-recognize as a user runs it: images in, memo lines or TSV out,
// clear messages and a failing status for what it cannot read.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "InkCanvas.h"
#include "Recognition.h"
#include "ZyxFann.h"

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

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

    CliRun run(const std::string& args) const
    {
        const std::string err = path("stderr.txt");
        const std::string command = "LC_ALL=C " ZORVIK_RECOGNIZE " " + args + " 2>" + err;
        CliRun result{};
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
        result.status = WEXITSTATUS(pclose(pipe));
        std::ifstream in(err);
        result.err.assign(std::istreambuf_iterator<char>(in), {});
        return result;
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
    const CliRun r = run("--net " + path("net.net") + " " + path("one.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = split(r.out, '\n');
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], path("one.png"));

    // The same lines as recognition of the same bitmap in this process.
    QImage image(dir.filePath("one.png"));
    image = image.convertToFormat(QImage::Format_BGR888);
    TBitmap ink(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) std::memcpy(ink.ScanLine(y), image.constScanLine(y), image.width() * 3);
    TZyxFann net(std::filesystem::path(path("net.net")));
    const auto expected = recognise(ink, net, ".");
    ASSERT_TRUE(expected);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[1 + i], expected->memoLines[i]);
    EXPECT_EQ(lines[11], expected->caption);
}

TEST_F(RecognizeCli, TsvGivesOneLinePerImage)
{
    const CliRun r = run("--tsv --net " + path("net.net") + " " + path("one.png") + " " + path("blank.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = split(r.out, '\n');
    ASSERT_EQ(lines.size(), 2u);
    const auto drawn = split(lines[0], '\t');
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_EQ(drawn[0], path("one.png"));
    EXPECT_TRUE(drawn[1].size() == 1 && std::isdigit(drawn[1][0]));
    for (int i = 2; i < 12; ++i) EXPECT_NO_THROW((void)std::stof(drawn[i])) << drawn[i];
    EXPECT_EQ(lines[1], path("blank.png") + "\t-");
}

TEST_F(RecognizeCli, GoesOnPastAMissingImageAndFails)
{
    const CliRun r = run("--tsv --net " + path("net.net") + " " + path("missing.png") + " " + path("one.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.png"), std::string::npos) << r.err;
    EXPECT_EQ(split(r.out, '\n').size(), 1u);
}

TEST_F(RecognizeCli, RefusesABrokenNetwork)
{
    std::ofstream(path("broken.net")) << "FANN_FLO_2.1\nnum_layers=4\n";
    const CliRun r = run("--net " + path("broken.net") + " " + path("one.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("broken.net"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

}  // namespace
