#pragma once
// Whole-file reading and writing for the wrapper. Failures raise Exception
// with the reason in the user's words (without the file's name, which the
// caller adds).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// No network or training file of ours comes near this; anything larger is
// refused before it is read into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// Reads a regular file whole, refusing one larger than MaxBytes; a FIFO or a
// device is refused without waiting on it.
std::string ReadWholeFile(const std::filesystem::path& FileName, std::size_t MaxBytes = kMaxFileBytes);

// Writes a temporary file beside FileName, flushes it to disk and renames it
// over FileName: the old file stays as it was unless the new one is whole.
void WriteWholeFile(const std::filesystem::path& FileName, std::string_view Bytes);
