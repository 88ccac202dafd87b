#pragma once
// A sheet of style drawings, a row per stroke model, to see what the
// generator draws.
#include <cstdint>
#include <filesystem>

// Needs a QGuiApplication (for the fonts); raises std::runtime_error when the
// file cannot be written.
void saveStyleSheet(const std::filesystem::path& file, int32_t perModel, uint64_t seed);
