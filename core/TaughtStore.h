#pragma once
// Where a user's taught drawings are kept between runs: a file on the desktop
// (TaughtFile.h), the browser's storage on the page. Every change reads the
// list as it is kept now, changes it and keeps it whole, so that two programs
// teaching the same list lose nothing of each other's.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DrawingList.h"
#include "Errors.h"

// The list as a store holds it, and what the user must hear about it.
struct TTaughtLoad {
    std::vector<TDrawing> drawings;
    // Empty when all is well; else why the list starts empty or will not be kept.
    std::string notice;
    // False when nothing may be written there: lessons then last the session only.
    bool writable = true;
};

// Another program is changing the list and did not finish in time: try again
// soon. Nothing is wrong with the list or the place it is kept.
class ETaughtListBusy : public Exception {
public:
    using Exception::Exception;
};

// One change to the list, applied to the list as it is kept at that moment.
using TTaughtChange = std::function<void(std::vector<TDrawing>&)>;

class TTaughtStore {
public:
    virtual ~TTaughtStore() = default;
    // The list as kept now. A damaged list starts empty, and is set aside where the store can.
    virtual TTaughtLoad load() = 0;
    // Reads the list as kept now, applies `change` and keeps the result whole,
    // as one step that no other program's change comes between; returns the
    // list kept. Raises an exception with the reason when it cannot be kept.
    virtual std::vector<TDrawing> update(const TTaughtChange& change) = 0;
};

// The list as text in memory: the page's store, whose text the page takes
// from the browser's storage before each change and puts back after.
class TTaughtText : public TTaughtStore {
public:
    // The text as kept now; none means no list yet.
    void setText(std::string_view text) { FText = text; }
    const std::string& text() const { return FText; }

    TTaughtLoad load() override;
    std::vector<TDrawing> update(const TTaughtChange& change) override;

private:
    std::string FText;
};
