#pragma once
// The lock that every desktop program teaching a taught list takes: a
// QLockFile beside the list ("taught.tsv.lock"), so that the window, a second
// window and zorvik-recognize --teach change it one at a time.
#include <filesystem>

#include "TaughtFile.h"

TTaughtLock taughtFileLock(const std::filesystem::path& file);
