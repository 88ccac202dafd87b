#pragma once
// The user's taught drawings on disk, in the drawing list format with the
// header "zorvik-taught 1". A file that cannot be read is never written over:
// it is set aside under a name of its own and the user is told where. Each
// change reads the file afresh, under a lock that every program teaching the
// list takes, and replaces it whole.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TaughtStore.h"

// The most a taught list may take on disk: 50 drawings need about 8 KiB, and
// anything far beyond is no list of ours, to be set aside unread.
inline constexpr std::size_t kMaxTaughtFileBytes = std::size_t{64} << 10;

// Runs `work` while holding the list's lock, or raises an exception saying why the lock could not be had.
using TTaughtLock = std::function<void(const std::function<void()>& work)>;

class TTaughtFile : public TTaughtStore {
public:
    // Without a lock, changes are only as safe as one program at a time makes them.
    explicit TTaughtFile(std::filesystem::path file, TTaughtLock lock = {});

    // The drawings in the file, nothing when there is none. A damaged,
    // unreadable or oversized file, or one that is no regular file, is renamed
    // beside itself ("taught-damaged.tsv", "taught-damaged-2.tsv", ...) and
    // the list starts empty; when it cannot be renamed, nothing is written over it.
    TTaughtLoad load() override;
    // Makes the file's folder if needed; raises EFileUnwritable.
    std::vector<TDrawing> update(const TTaughtChange& change) override;

private:
    TTaughtLoad loadUnlocked();
    std::filesystem::path FFile;
    TTaughtLock FLock;
    // False once a damaged file could not be set aside: it must stay as it is.
    bool FWritable = true;
};
