#include "Learner.h"

#include <utility>

TLearner::TLearner(const TZyxFann& loaded, std::vector<TDrawing> rehearsal, std::string rehearsalFault)
    : FLoaded(loaded), FRehearsal(std::move(rehearsal)), FRehearsalFault(std::move(rehearsalFault))
{
}

void TLearner::setTaught(std::vector<TDrawing> drawings)
{
    if (drawings.size() > kMaxTaught) drawings.erase(drawings.begin(), drawings.end() - kMaxTaught);
    // Adapted first: a failure leaves the list and the network as they were.
    std::optional<TZyxFann> adapted;
    if (!drawings.empty()) adapted = adaptNetwork(FLoaded, drawings, FRehearsal);
    FTaught = std::move(drawings);
    FAdapted = std::move(adapted);
}

void TLearner::teach(const TDrawing& drawing)
{
    std::vector<TDrawing> drawings = FTaught;
    drawings.push_back(drawing);
    setTaught(std::move(drawings));
}

void TLearner::forget() { setTaught({}); }

std::string TLearner::taughtLine(int32_t digit) const
{
    std::string line = "「" + std::to_string(digit) + "」と覚えました（教えた絵 " + std::to_string(FTaught.size()) + " 枚";
    if (FTaught.size() == kMaxTaught) line += "、上限のため古いものから忘れます";
    line += "）。";
    if (FRehearsal.empty()) line += FRehearsalFault + "ほかの人の字を読み違えやすくなることがあります。";
    return line;
}
