// Any strokes drawn with the window's pen on the 420 x 420 ink bitmap, with
// coordinates anywhere in the 32-bit range, split into the digits of a number
// and read. Each event takes nine bytes: the kind (even: lift the pen and put
// it down, odd: draw to), then X and Y. Every digit found must hold ink
// inside its box.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "InkCanvas.h"
#include "NumberReading.h"
#include "RecognitionNetwork.h"

namespace {

int32_t int32At(const uint8_t* bytes)
{
    int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

bool holdsInk(const TBitmap& ink, const TRect& box)
{
    for (int32_t y = std::max(box.Top, 0); y < std::min(box.Bottom, ink.Height()); ++y)
        for (int32_t x = std::max(box.Left, 0); x < std::min(box.Right, ink.Width()); ++x)
            if (ink.ScanLine(y)[3 * x] != 255) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<TZyxFann> net = recognitionNetwork();
    TBitmap bmp, bmp2;
    resetInkBitmaps(bmp, bmp2, 420, 420);
    constexpr std::size_t kEventBytes = 9;
    TPoint pen{0, 0};
    for (std::size_t at = 0; at + kEventBytes <= size; at += kEventBytes) {
        const TPoint to{int32At(data + at + 1), int32At(data + at + 5)};
        if (data[at] % 2) drawSegment(bmp, bmp2, pen, to);
        pen = to;
    }
    const TNumberReading reading = recogniseNumber(bmp, *net, ".");
    if (reading.number.size() != reading.digits.size()) std::abort();
    for (const TNumberDigit& digit : reading.digits)
        if (!holdsInk(bmp, digit.box)) std::abort();
    return 0;
}
