/*
 * Keeps the taught list and its adapted network in step by sending each change through setTaught,
 * which adapts afresh from the loaded network, not from the previous adaptation. Trouble reading
 * the rehearsal drawings becomes a text that taughtLine can show later.
 */
#include "Learner.h"

#include <system_error>
#include <utility>

#include "ZyxFannErrors.h"

TRehearsal readRehearsal(const std::filesystem::path& file)
{
    const std::string name = "復習用の絵「" + file.string() + "」";
    try {
        return {readDrawings(file, kRehearsalHeader), {}};
    } catch (const EFileUnreadable& e) {
        // The phrase stops at a comma because taughtLine completes the sentence.
        if (e.Code() == std::errc::no_such_file_or_directory) return {{}, name + "がないため、"};
        return {{}, name + "を読み込めないため（" + e.what() + "）、"};
    } catch (const Exception& e) {
        return {{}, name + "が壊れているため（" + e.what() + "）、"};
    }
}

TLearner::TLearner(const TZyxFann& loaded, TRehearsal rehearsal, const TAdaptation& how)
    : FLoaded(loaded.Copy()), FHow(how), FRehearsal(std::move(rehearsal))
{
}

void TLearner::setTaught(std::vector<TDrawing> drawings)
{
    // Drops from the front, where the oldest are: 12 drawings with a maximum of 10 lose the first
    // 2.
    if (drawings.size() > FHow.maxTaught) drawings.erase(drawings.begin(), drawings.end() - std::ptrdiff_t(FHow.maxTaught));
    // Adapted first: a failure leaves the list and the network as they were.
    std::optional<TZyxFann> adapted;
    // For an empty list this stays unset, and network() falls back to the loaded one.
    if (!drawings.empty()) adapted = adaptNetwork(FLoaded, drawings, FRehearsal.drawings, FHow);
    FTaught = std::move(drawings);
    FAdapted = std::move(adapted);
}

void TLearner::teach(const TDrawing& drawing)
{
    // Works on a copy, so FTaught survives a failed adaptation.
    std::vector<TDrawing> drawings = FTaught;
    drawings.push_back(drawing);
    setTaught(std::move(drawings));
}

void TLearner::forget() { setTaught({}); }

std::string TLearner::taughtLine(int32_t digit) const
{
    std::string line = "「" + std::to_string(digit) + "」と覚えました（教えた絵 " + std::to_string(FTaught.size()) + " 枚";
    if (FTaught.size() == FHow.maxTaught) line += "、上限のため古いものから忘れます";
    line += "）。";
    if (FRehearsal.drawings.empty()) line += FRehearsal.fault + "ほかの人の字を読み違えやすくなることがあります。";
    return line;
}
