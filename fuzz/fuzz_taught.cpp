// A taught list as a user's file might hold it, read as the window reads it
// and adapted to by a small network: refused with the line and a short
// reason, or kept exactly (written again, it reads back the same), learned
// and read with as the window reads.
#include <cstdlib>

#include "DrawingList.h"
#include "FuzzBytes.h"
#include "Learner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::vector<TDrawing> drawings;
    try {
        drawings = parseDrawings(kTaughtHeader, bytesOf(data, size));
    } catch (const Exception& e) {
        // Refused with a reason, the expected answer to a bad file, and a
        // short one however long the bad field: the memo lays it out.
        if (std::string_view(e.what()).size() > 300) std::abort();
        return 0;
    }
    if (parseDrawings(kTaughtHeader, formatDrawings(kTaughtHeader, drawings)) != drawings) std::abort();
    static const TZyxFann net({32, 4, 10}, 1.0f);
    TLearner learner(net, {drawings, {}});
    learner.setTaught(drawings);
    const int32_t digit = readDigit(learner.reader(), drawings.empty() ? TDrawing{} : drawings.back());
    if (digit < -1 || digit > 9) std::abort();
    return 0;
}
