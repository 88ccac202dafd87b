#pragma once
// The network a window reads with once its user teaches it: the file's own
// while nothing is taught, else a copy adapted to the taught drawings. The
// desktop window, the page and zorvik-recognize share it, so the same
// taught list reads the same everywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Adaptation.h"

class TLearner {
public:
    // `loaded` is the file's network, left as it is and outliving the
    // learner; `rehearsal` the drawings rehearsed while adapting, or none,
    // with `rehearsalFault` telling why there are none.
    TLearner(const TZyxFann& loaded, std::vector<TDrawing> rehearsal, std::string rehearsalFault = {});

    // The network to read with.
    const TZyxFann& network() const { return FAdapted ? *FAdapted : FLoaded; }
    const std::vector<TDrawing>& taught() const { return FTaught; }

    // Takes the newest kMaxTaught of the list and adapts to them.
    void setTaught(std::vector<TDrawing> drawings);
    // Adds a drawing, the oldest going beyond kMaxTaught, and adapts.
    void teach(const TDrawing& drawing);
    // Back to the file's network, bit for bit.
    void forget();

    // The memo's line after teaching a drawing as `digit`.
    std::string taughtLine(int32_t digit) const;

private:
    const TZyxFann& FLoaded;
    std::vector<TDrawing> FRehearsal;
    std::string FRehearsalFault;
    std::vector<TDrawing> FTaught;
    std::optional<TZyxFann> FAdapted;
};
