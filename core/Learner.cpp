/*
 * Keeps a list of taught drawings and the network adapted to them in step. teach edits a copy of
 * the list through addLesson and hands it to setTaught, the one place that replaces list and
 * network; forget hands over an empty list. The loaded network is only read. The memo lines count
 * the list as it stands when they are called, so they belong after the change they report.
 */
#include "Learner.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "ZyxFannErrors.h"

TRehearsal readRehearsal(const std::filesystem::path& file)
{
    const std::string name = "復習用の絵「" + file.string() + "」";
    try {
        return {readDrawings(file, kRehearsalHeader), {}};
    } catch (const EFileUnreadable& e) {
        if (e.Code() == std::errc::no_such_file_or_directory) return {{}, name + "がないため、"};
        return {{}, name + "を読み込めないため（" + e.what() + "）、"};
    } catch (const Exception& e) {
        return {{}, name + "が壊れているため（" + e.what() + "）、"};
    }
}

TLearner::TLearner(const TZyxFann& loaded, TRehearsal rehearsal, const TAdaptation& how)
    : FLoaded(loaded), FHow(how), FRehearsal(std::move(rehearsal))
{
}

void TLearner::setTaught(std::vector<TDrawing> drawings)
{
    if (drawings.size() > FHow.maxTaught) drawings.erase(drawings.begin(), drawings.end() - std::ptrdiff_t(FHow.maxTaught));
    // Adapted first: a failure leaves the list and the network as they were.
    std::optional<TZyxFann> adapted;
    // Each adaptation starts from the loaded network, not from the last adapted one, so earlier
    // lessons act only through the list. An empty list leaves `adapted` empty, and network() then
    // returns the loaded one.
    if (!drawings.empty()) adapted = adaptNetwork(FLoaded, drawings, FRehearsal.drawings, FHow);
    FTaught = std::move(drawings);
    FAdapted = std::move(adapted);
}

TLesson addLesson(std::vector<TDrawing>& list, const TDrawing& drawing, std::size_t maxTaught)
{
    const auto same = std::find_if(list.begin(), list.end(), [&](const TDrawing& d) { return d.inputs == drawing.inputs; });
    if (same != list.end() && same->digit == drawing.digit) return TLesson::Known;
    // Settled before the erase below, which invalidates `same`.
    const TLesson lesson = same == list.end() ? TLesson::Added : TLesson::Relabelled;
    // A relabelled drawing moves to the end and counts as the newest: with A, B, C and a new digit
    // for A, the list becomes B, C, A.
    if (same != list.end()) list.erase(same);
    list.push_back(drawing);
    if (list.size() > maxTaught) list.erase(list.begin(), list.end() - std::ptrdiff_t(maxTaught));
    return lesson;
}

TLesson TLearner::teach(const TDrawing& drawing)
{
    std::vector<TDrawing> drawings = FTaught;
    const TLesson lesson = addLesson(drawings, drawing, FHow.maxTaught);
    if (lesson != TLesson::Known) setTaught(std::move(drawings));
    return lesson;
}

void TLearner::forget() { setTaught({}); }

std::string TLearner::taughtLine(std::string_view taught, TLesson lesson) const
{
    const std::string quoted = "「" + std::string(taught) + "」";
    std::string line = lesson == TLesson::Known        ? "この絵はもう" + quoted + "と覚えています"
                       : lesson == TLesson::Relabelled ? "この絵を" + quoted + "と覚え直しました"
                                                       : quoted + "と覚えました";
    line += "（教えた絵 " + std::to_string(FTaught.size()) + " 枚";
    if (lesson == TLesson::Added && FTaught.size() == FHow.maxTaught) line += "、上限のため古いものから忘れます";
    line += "）。";
    if (FRehearsal.drawings.empty()) line += FRehearsal.fault + "ほかの人の字を読み違えやすくなることがあります。";
    return line;
}

std::string TLearner::undoneLine(const std::optional<TDrawing>& undone) const
{
    if (!undone) return "取り消す教えた絵がありません。";
    return "最後に教えた「" + std::to_string(undone->digit) + "」を取り消しました（教えた絵 " + std::to_string(FTaught.size()) +
           " 枚）。";
}
