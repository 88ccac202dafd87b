#include "Recognition.h"

#include "Checked.h"
#include "Halftone.h"
#include "WhitePixels.h"
#include "NumberFormat.h"
#include "ZyxFann.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The ink's bounding box in the coordinates of the ink bitmap padded with one
// bitmap size of white on every side; a pixel is ink when its blue byte is not 255.
struct TInkBox {
    int32_t xmin, xmax, ymin, ymax;
};

// The first pixel of a row whose blue byte is not 255, or w when none is.
int32_t firstInk(const uint8_t* row, int32_t w)
{
    int32_t x = 0;
    while (x < w) {
        if (w - x >= kWhiteRunPixels && eightWhitePixels(row + 3 * x)) {
            x += kWhiteRunPixels;
            continue;
        }
        for (const int32_t stop = std::min(w, x + kWhiteRunPixels); x < stop; ++x)
            if (row[3 * x] != 255) return x;
    }
    return w;
}

// The last such pixel of a row that has one.
int32_t lastInk(const uint8_t* row, int32_t w)
{
    int32_t x = w - 1;
    while (true) {
        if (x + 1 >= kWhiteRunPixels && eightWhitePixels(row + 3 * (x + 1 - kWhiteRunPixels))) {
            x -= kWhiteRunPixels;
            continue;
        }
        for (const int32_t stop = std::max(-1, x - kWhiteRunPixels); x > stop; --x)
            if (row[3 * x] != 255) return x;
    }
}

// Finds the ink without building the padded bitmap: its margin is white and
// cannot move the box, so only the ink bitmap itself is read.
std::optional<TInkBox> findInk(const TBitmap& bmp)
{
    const int32_t w = bmp.Width();
    const int32_t h = bmp.Height();
    TInkBox box{checkedSub(checkedMul(3, w), 1), -1, checkedSub(checkedMul(3, h), 1), -1};
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = bmp.ScanLine(y);
        const int32_t first = firstInk(row, w);
        if (first == w) continue;
        const int32_t last = lastInk(row, w);
        box.xmin = std::min(box.xmin, first + w);
        box.xmax = std::max(box.xmax, last + w);
        box.ymin = std::min(box.ymin, y + h);
        box.ymax = y + h;
    }
    if (box.xmax == -1) return std::nullopt;
    return box;
}

}  // namespace

std::optional<TRect> inkBounds(const TBitmap& bmp)
{
    const std::optional<TInkBox> box = findInk(bmp);
    if (!box) return std::nullopt;
    const int32_t w = bmp.Width(), h = bmp.Height();
    return TRect{box->xmin - w, box->ymin - h, box->xmax - w + 1, box->ymax - h + 1};
}

std::optional<TGlyphSquare> glyphSquare(const TBitmap& bmp)
{
    const std::optional<TInkBox> box = findInk(bmp);
    if (!box) return std::nullopt;

    int32_t ww = checkedAdd(checkedSub(box->xmax, box->xmin), 1);
    int32_t hh = checkedAdd(checkedSub(box->ymax, box->ymin), 1);
    if (ww > hh)
        hh = ww;
    else
        ww = hh;
    // No +1 in the numerator: the square sits one pixel up and left of the
    // box's centre, as the shipped network was trained on.
    const int32_t l = checkedSub(checkedAdd(box->xmin, box->xmax), ww) / 2;
    const int32_t t = checkedSub(checkedAdd(box->ymin, box->ymax), hh) / 2;
    return TGlyphSquare{l, t, ww};
}

std::unique_ptr<TBitmap> createGlyph(const TBitmap& bmp)
{
    const std::optional<TGlyphSquare> square = glyphSquare(bmp);
    if (!square) return nullptr;
    auto mbmp = std::make_unique<TBitmap>();
    mbmp->SetPixelFormat(TPixelFormat::pf24bit);
    mbmp->SetWidth(kGlyphSize);
    mbmp->SetHeight(kGlyphSize);
    mbmp->Canvas().Brush.Color = clWhite;
    mbmp->Canvas().FillRect(mbmp->Bounds());
    // The white margin is not built: the reduction takes white outside the ink bitmap.
    stretchHalftone(*mbmp, bmp, square->l - bmp.Width(), square->t - bmp.Height(), square->size, square->size);
    return mbmp;
}

void createInputs(const TBitmap& bm, std::span<float> inp)
{
    const int32_t width = bm.Width();
    const int32_t height = bm.Height();
    // An empty glyph would divide by zero below.
    if (width == 0 || height == 0) throw ERangeError();
    const auto mean = [](int32_t sum, int32_t count) {
        return static_cast<float>(static_cast<double>(sum) / checkedMul(count, 255));
    };
    for (int32_t x = 0; x < width; ++x) {
        int32_t sxy = 0;
        for (int32_t y = 0; y < height; ++y) sxy = checkedAdd(sxy, redOf(bm.Pixel(x, y)));
        checkedAt(inp, static_cast<std::size_t>(x)) = mean(sxy, height);
    }
    for (int32_t y = 0; y < height; ++y) {
        int32_t sxy = 0;
        for (int32_t x = 0; x < width; ++x) sxy = checkedAdd(sxy, redOf(bm.Pixel(x, y)));
        checkedAt(inp, static_cast<std::size_t>(checkedAdd(y, 16))) = mean(sxy, width);
    }
}

std::optional<TInputs> inkInputs(const TBitmap& bmp)
{
    const std::unique_ptr<TBitmap> mbmp = createGlyph(bmp);
    if (!mbmp) return std::nullopt;
    TInputs inputs;
    createInputs(*mbmp, inputs);
    return inputs;
}

int32_t winningDigit(std::span<const float> outputs)
{
    float smax = 0.0f;
    int32_t num = 0;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        // Strictly greater: equal outputs name the lowest digit, NaN never wins.
        if (outputs[i] > smax) {
            smax = outputs[i];
            num = static_cast<int32_t>(i);
        }
    }
    return num;
}

std::string memoLine(int32_t digit, float output, std::string_view decimalSeparator)
{
    return IntToStr(digit) + " : " + FormatFixed(output, 3, 5, decimalSeparator);
}

std::string verdictCaption(std::string_view drawn) { return std::string(drawn) + "を描きましたよね？"; }

std::string verdictCaption(int32_t digit) { return verdictCaption(IntToStr(digit)); }

bool scoresUsable(std::span<const float> outputs)
{
    return std::all_of(outputs.begin(), outputs.end(), [](float v) { return std::isfinite(v); });
}

std::string recognitionNetworkFault(TZyxFann& net)
{
    const std::vector<uint32_t> layers = net.GetLayerArray();
    const uint32_t inputs = layers.front(), outputs = layers.back();
    if (inputs == kInputCount && outputs >= kOutputCount) return {};
    return "入力 " + std::to_string(inputs) + " 個・出力 " + std::to_string(outputs) + " 個のネットワークです（入力 " +
           std::to_string(kInputCount) + " 個・出力 " + std::to_string(kOutputCount) + " 個以上が要ります）";
}

std::optional<TRecognition> recognise(const TBitmap& bmp, const TReader& reader, std::string_view decimalSeparator)
{
    const std::optional<TInputs> inputs = inkInputs(bmp);
    if (!inputs) return std::nullopt;
    TRecognition result;
    reader.read(*inputs, result.outputs);
    for (std::size_t i = 0; i < kOutputCount; ++i)
        result.memoLines[i] = memoLine(static_cast<int32_t>(i), result.outputs[i], decimalSeparator);
    // A NaN never wins the comparison, so without this check such scores would name a digit.
    if (!scoresUsable(result.outputs)) {
        result.caption = kUnusableScoresCaption;
        return result;
    }
    result.digit = winningDigit(result.outputs);
    result.caption = verdictCaption(*result.digit);
    return result;
}
