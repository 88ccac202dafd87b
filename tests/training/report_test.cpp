// The final report: the figures it states and the picture it writes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "Report.h"

namespace {

// 10 drawings of each digit; digit 3 is taken for an 8 four times.
TConfusion sample()
{
    TConfusion c;
    // The first index is the digit drawn, the second the digit it was read as.
    for (std::size_t d = 0; d < kOutputCount; ++d) c.counts[d][d] = 10;
    c.counts[3][3] = 6;
    // 6 + 4 keeps the row at 10, so the total stays 100 and 9 * 10 + 6 = 96 are correct.
    c.counts[3][8] = 4;
    return c;
}

TEST(ConfusionTest, CountsAccuracyOverallAndPerDigit)
{
    const TConfusion c = sample();
    EXPECT_EQ(c.total(), 100);
    EXPECT_EQ(c.correct(), 96);
    EXPECT_DOUBLE_EQ(c.accuracy(), 0.96);
    EXPECT_DOUBLE_EQ(c.digitAccuracy(3), 0.6);
    // Divided by the 8s' own row, 10 of 10; the four 3s read as 8 do not lower it.
    EXPECT_DOUBLE_EQ(c.digitAccuracy(8), 1.0);
    // No drawings at all must give 0, not the NaN of 0 / 0.
    EXPECT_EQ(TConfusion{}.accuracy(), 0.0);
}

TEST(ConfusionTest, TextStatesTheFiguresAndTheMatrix)
{
    const std::string text = confusionText(sample(), "Test accuracy");
    EXPECT_NE(text.find("Test accuracy: 96.00 % (96 of 100)"), std::string::npos) << text;
    EXPECT_NE(text.find("3:  60.00 %"), std::string::npos) << text;
    EXPECT_NE(text.find("  3 :      0     0     0     6     0     0     0     0     4     0\n"), std::string::npos) << text;
}

TEST(ConfusionTest, PictureIsAPngAndAnUnwritablePlaceIsRefused)
{
    // Must come before the application object, which picks its platform when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "report_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    const auto file = std::filesystem::path(testing::TempDir()) / "confusion.png";
    saveConfusionPicture(sample(), "Test accuracy", file);
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(file.string()), "PNG"));
    EXPECT_GT(picture.width(), 10 * 40);
    EXPECT_GT(picture.height(), 10 * 40);
    // The picture just written is a plain file, so no folder can lie beneath it.
    EXPECT_THROW(saveConfusionPicture(sample(), "Test accuracy", file / "no-such-folder" / "x.png"), std::runtime_error);
}

}  // namespace
