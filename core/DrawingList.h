#pragma once
// Drawings kept as text: a digit and the 32 inputs its glyph gave. The
// user's taught drawings and the rehearsal drawings written beside the
// network share the format:
//
//   <header>                      the file's kind, e.g. "zorvik-taught 1"
//   <digit> TAB <n1> TAB ... <n32>   one drawing a line, oldest first
//
// Each n is an input times 4080, the sum of the 16 glyph pixels of a column
// or row (0 black to 4080 white): whole numbers, so the file is exact and
// reads the same under every locale. Lines end in LF or CRLF.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Recognition.h"

inline constexpr char kTaughtHeader[] = "zorvik-taught 1";
inline constexpr char kRehearsalHeader[] = "zorvik-rehearsal 1";

// Rehearsal drawings lie beside the network they come with, its name ending
// in ".rehearsal" for ".net": number_train.rehearsal.
std::filesystem::path rehearsalBeside(const std::filesystem::path& network);

// The whiteness sum an input stands for: inputs are sums over kGlyphSize pixels of 255 at most.
inline constexpr int32_t kInputScale = kGlyphSize * 255;

// The file's text. Raises Exception for an input that no glyph gives.
std::string formatDrawings(std::string_view header, std::span<const TDrawing> drawings);

// The drawings of a file's text; EFileMalformed names the first bad line by its number.
std::vector<TDrawing> parseDrawings(std::string_view header, std::string_view text);

// Reads the file whole (EFileUnreadable, EFileMalformed).
std::vector<TDrawing> readDrawings(const std::filesystem::path& file, std::string_view header);

// Writes the file whole or not at all (EFileUnwritable); an old file stays as it was on failure.
void writeDrawings(const std::filesystem::path& file, std::string_view header, std::span<const TDrawing> drawings);
