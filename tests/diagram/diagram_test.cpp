// The network diagram: grid, colours and widths on pixels, and its failures.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "Bitmap.h"
#include "Checked.h"
#include "ZyxFann.h"

namespace {

class Diagram : public testing::Test {
protected:
    QTemporaryDir dir;
    std::filesystem::path file(const char* name) const { return dir.filePath(name).toStdString(); }

    // A 5-input, 5-output network where output j is connected to input j
    // alone, with the given weights (0 for the rest): straight vertical lines.
    std::filesystem::path columnsNetwork(std::vector<std::string> weights)
    {
        weights.resize(5, "0.0");
        const uint32_t layers[] = {5, 5};
        TZyxFann(layers, 1.0f).SaveToFile(file("full.net"));
        std::ifstream in(file("full.net"));
        std::ostringstream text;
        for (std::string line; std::getline(in, line) && !line.starts_with("layer_sizes=");)
            text << (line.starts_with("connection_rate=") ? "connection_rate=0.500000" : line) << '\n';
        text << "layer_sizes=6 6 \nscale_included=0\nneurons (num_inputs, activation_function, activation_steepness)=";
        for (int i = 0; i < 6; ++i) text << "(0, 0, 0.0) ";
        for (int j = 0; j < 5; ++j) text << "(1, 3, 0.5) ";
        text << "(0, 0, 0.0) \nconnections (connected_to_neuron, weight)=";
        for (std::size_t j = 0; j < weights.size(); ++j) text << "(" << j << ", " << weights[j] << ") ";
        text << '\n';
        std::ofstream(file("columns.net")) << text.str();
        return file("columns.net");
    }
};

// How many pixels of a row, around x, have the colour.
int runWidth(const TBitmap& b, int32_t x, int32_t y, TColor color)
{
    int n = 0;
    for (int32_t i = x - 10; i <= x + 10; ++i) n += b.Pixel(i, y) == color;
    return n;
}

TEST_F(Diagram, LaysOutTheLayersOnAGrid)
{
    const uint32_t layers[] = {32, 25, 20, 10};
    TZyxFann net(layers, 1.0f);
    TBitmap bmp(5000, 5000);  // any caller's bitmap takes the diagram's size
    net.CreateNeuronBmp(bmp);
    EXPECT_EQ(bmp.Width(), 3300);
    EXPECT_EQ(bmp.Height(), 400);

    // A disc's box reaches 12 pixels each way: left and top in, right and bottom out.
    const struct {
        int32_t cx, cy;
        TColor color;
    } discs[] = {{3250, 50, clOrange}, {950, 350, clBlue}, {50, 50, clBlue}};
    for (const auto& d : discs) {
        EXPECT_EQ(bmp.Pixel(d.cx, d.cy), d.color);
        EXPECT_EQ(bmp.Pixel(d.cx - 12, d.cy), d.color);
        EXPECT_EQ(bmp.Pixel(d.cx + 11, d.cy), d.color);
        EXPECT_EQ(bmp.Pixel(d.cx, d.cy - 12), d.color);
        EXPECT_EQ(bmp.Pixel(d.cx, d.cy + 11), d.color);
        EXPECT_NE(bmp.Pixel(d.cx - 13, d.cy), d.color);
        EXPECT_NE(bmp.Pixel(d.cx + 12, d.cy), d.color);
    }
    // The output layer has no bias neuron: nothing right of its ten discs.
    EXPECT_EQ(bmp.Pixel(1050, 350), clWhite);
    EXPECT_EQ(bmp.Pixel(3299, 399), clWhite);
}

// The size must not pass through the caller's old height: for the shipped
// network's 12900 × 400 picture, 12900 × 28000 is over the bitmap limit and
// 12900 × 27000 just under it, at 1 GB.
TEST_F(Diagram, TheCallersOldBitmapNeverMatters)
{
    const uint32_t layers[] = {32, 128, 64, 10};
    TZyxFann net(layers, 1.0f);
    const struct {
        int32_t width, height;
    } callers[] = {{20, 28000}, {20, 27000}, {0, 0}, {28000, 20}, {12900, 400}};
    for (const auto& c : callers) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TBitmap bmp(c.width, c.height);
        net.CreateNeuronBmp(bmp);
        EXPECT_EQ(bmp.Width(), 12900);
        EXPECT_EQ(bmp.Height(), 400);
        EXPECT_EQ(bmp.Pixel(12899, 399), clWhite);
        EXPECT_EQ(bmp.Pixel(12850, 150), clOrange);  // the first hidden layer's bias
    }
}

TEST_F(Diagram, ColoursAndWidthsComeFromTheWeights)
{
    TZyxFann net(columnsNetwork({"0.6", "1.0", "2.7", "-0.4", "-3.2"}));
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    TBitmap bmp;
    net.CreateNeuronBmp(bmp);
    ASSERT_EQ(bmp.Width(), 600);
    ASSERT_EQ(bmp.Height(), 200);
    const struct {
        TColor color;
        int width;
    } lines[] = {{clRed, 1}, {clBlack, 1}, {clBlack, 2}, {clRed, 1}, {clRed, 3}};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(bmp.Pixel(100 * j + 50, 100), lines[j].color) << j;
        EXPECT_EQ(runWidth(bmp, 100 * j + 50, 100, lines[j].color), lines[j].width) << j;
    }
    EXPECT_EQ(bmp.Pixel(0, 0), clWhite);
    EXPECT_EQ(bmp.Pixel(150, 20), clWhite);
    // The last line was 3 wide: every disc's outline takes that width.
    EXPECT_EQ(bmp.Pixel(50 - 13, 50), clBlue);
    EXPECT_EQ(bmp.Pixel(50 - 15, 50), clWhite);
}

TEST_F(Diagram, AWeightTooLargeForAnIntegerStopsAtItsLine)
{
    TZyxFann net(columnsNetwork({"0.6", "3e9"}));
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    TBitmap bmp;
    EXPECT_THROW(net.CreateNeuronBmp(bmp), ERangeError);
    EXPECT_EQ(bmp.Pixel(50, 100), clRed);  // the line before it stays
    EXPECT_EQ(bmp.Pixel(150, 100), clWhite);

    TZyxFann lowest(columnsNetwork({"-2147483648"}));
    EXPECT_THROW(lowest.CreateNeuronBmp(bmp), EIntOverflow);
}

TEST_F(Diagram, AHugePenIsClipped)
{
    TZyxFann net(columnsNetwork({"3000000"}));
    TBitmap bmp;
    net.CreateNeuronBmp(bmp);
    EXPECT_EQ(bmp.Pixel(0, 0), clBlack);
    EXPECT_EQ(bmp.Pixel(599, 199), clBlack);
}

TEST(DiagramWithoutNetwork, IsRefused)
{
    TZyxFann net(std::filesystem::path("/nonexistent/none.net"));
    TBitmap bmp(3, 3);
    EXPECT_THROW(net.CreateNeuronBmp(bmp), Exception);
    EXPECT_EQ(bmp.Width(), 3);
}

}  // namespace
