#pragma once
// The user's taught drawings on disk, in the drawing list format with the
// header "zorvik-taught 1". A file that cannot be read is never written over:
// it is set aside under a name of its own and the user is told where.
#include <filesystem>
#include <string>
#include <vector>

#include "DrawingList.h"

struct TTaughtLoad {
    std::vector<TDrawing> drawings;
    // What the memo says about the file at start-up; empty when all is well.
    std::string notice;
    // False when a damaged file could not be set aside: nothing may replace it.
    bool writable = true;
};

// The drawings in the file, nothing when there is none. A damaged or
// unreadable file is renamed beside itself ("taught-damaged.tsv",
// "taught-damaged-2.tsv", ...) and the list starts empty.
TTaughtLoad loadTaughtFile(const std::filesystem::path& file);

// Writes the list whole or not at all, making the file's folder if needed (EFileUnwritable).
void saveTaughtFile(const std::filesystem::path& file, const std::vector<TDrawing>& drawings);

// Removes the file; a file already gone is no failure (EFileUnwritable).
void removeTaughtFile(const std::filesystem::path& file);
