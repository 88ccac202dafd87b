#include "TaughtStore.h"

#include "ZyxFannErrors.h"

TTaughtLoad TTaughtText::load()
{
    if (FText.empty()) return {};
    try {
        return {parseDrawings(kTaughtHeader, FText), {}, true};
    } catch (const Exception& e) {
        return {{}, std::string("このブラウザーに保存された教えた絵は壊れています: ") + e.what(), true};
    }
}

std::vector<TDrawing> TTaughtText::update(const TTaughtChange& change)
{
    // A list damaged since it was read is the page's to set aside first; here it counts as empty.
    std::vector<TDrawing> drawings = load().drawings;
    change(drawings);
    FText = formatDrawings(kTaughtHeader, drawings);
    return drawings;
}
