#pragma once
// The network a window reads with once its user teaches it: the file's own
// while nothing is taught, else a copy adapted to the taught drawings. The
// desktop window, the page and zorvik-recognize share it, so the same
// taught list reads the same everywhere.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Adaptation.h"

// The drawings rehearsed while adapting, and why there are none when there are none.
struct TRehearsal {
    std::vector<TDrawing> drawings;
    std::string fault;  // ends "、" so that a sentence can follow
};

// The rehearsal file's drawings; a missing or damaged file gives none, with the reason.
TRehearsal readRehearsal(const std::filesystem::path& file);

// The memo's line after everything taught is forgotten.
inline constexpr char kForgottenLine[] = "教えたことを忘れました。元のネットワークで読み取ります。";

// What teaching one drawing did to a list: one drawing, one lesson.
enum class TLesson {
    Added,       // a drawing new to the list, the oldest going when the list is full
    Relabelled,  // a drawing taught before as another digit: its lesson now says this one
    Known,       // taught before as this very digit: nothing changes
};

// Teaches `drawing` into `list`, which keeps its newest `maxTaught` drawings.
TLesson addLesson(std::vector<TDrawing>& list, const TDrawing& drawing, std::size_t maxTaught = kMaxTaught);

class TLearner {
public:
    // Adapts from `loaded`, the file's network, and reads with it while nothing is taught: the
    // one network its owner holds, which must outlive the learner.
    TLearner(const TZyxFann& loaded, TRehearsal rehearsal, const TAdaptation& how = {});

    // The file's network adapted from, and the drawings rehearsed.
    const TZyxFann& loaded() const { return FLoaded; }
    const TRehearsal& rehearsal() const { return FRehearsal; }

    // The network adapted to the taught drawings, the file's while nothing is taught.
    const TZyxFann& network() const { return FAdapted ? *FAdapted : FLoaded; }
    const std::vector<TDrawing>& taught() const { return FTaught; }
    // What to read with: the adapted network near the taught drawings, the
    // file's far from them, and the drawings recalled (TReader).
    TReader reader() const { return {FLoaded, network(), FTaught}; }

    // Takes the newest of the list, as many as are kept, and adapts to them.
    void setTaught(std::vector<TDrawing> drawings);
    // Adds a drawing (addLesson) and adapts.
    TLesson teach(const TDrawing& drawing);
    // Back to the file's network, bit for bit.
    void forget();

    // The memo's line after teaching a drawing as `taught`, a digit or the digits of a number.
    std::string taughtLine(std::string_view taught, TLesson lesson = TLesson::Added) const;
    // The memo's line after taking back the newest lesson, `undone`, or finding none to take back.
    std::string undoneLine(const std::optional<TDrawing>& undone) const;

private:
    const TZyxFann& FLoaded;
    TAdaptation FHow;
    TRehearsal FRehearsal;
    std::vector<TDrawing> FTaught;
    std::optional<TZyxFann> FAdapted;
};
