/*
 * Loads, saves and removes the taught list, wrapping failures in messages that name the file.
 * Loading reports read failures in its result and moves the file aside, so a later save does not
 * replace it; saving and removing throw EFileUnwritable.
 */
#include "TaughtFile.h"

#include <system_error>

#include "ZyxFannErrors.h"

namespace {

std::string quoted(const std::filesystem::path& file) { return "「" + file.string() + "」"; }

// The first name beside the file that nothing uses yet.
std::filesystem::path asideName(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path();
    const std::string stem = file.stem().string(), extension = file.extension().string();
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? "-damaged" : "-damaged-" + std::to_string(n);
        std::filesystem::path candidate = folder / (stem + suffix + extension);
        std::error_code unknown;
        // symlink_status does not follow links, so even a dangling link counts as a name in use. A
        // failed lookup counts as free, which ends the loop and leaves the error to the rename.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, unknown))) return candidate;
    }
}

}  // namespace

TTaughtLoad loadTaughtFile(const std::filesystem::path& file)
{
    TTaughtLoad load;
    try {
        load.drawings = readDrawings(file, kTaughtHeader);
        return load;
    } catch (const EFileUnreadable& e) {
        // No file yet is the normal start: empty list, no notice, still writable, nothing to
        // rename.
        if (e.Code() == std::errc::no_such_file_or_directory) return load;
        load.notice = quoted(file) + "を読み込めません: " + e.what();
    } catch (const Exception& e) {
        load.notice = quoted(file) + "は壊れています: " + e.what();
    }
    const std::filesystem::path aside = asideName(file);
    std::error_code failed;
    std::filesystem::rename(file, aside, failed);
    if (failed) {
        // The unread file is still in its place, so the caller has to refrain from saving over it.
        load.writable = false;
        load.notice += "\n移すこともできないため、教えた絵は保存しません（" + failed.message() + "）。";
    } else {
        load.notice += "\n" + quoted(aside) + "として残し、教えていない状態で読み取ります。";
    }
    return load;
}

void saveTaughtFile(const std::filesystem::path& file, const std::vector<TDrawing>& drawings)
{
    std::error_code failed;
    // A bare name such as "taught.tsv" has no parent to create, and a folder that already exists
    // is no error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), failed);
    if (failed) throw EFileUnwritable(quoted(file.parent_path()) + "を作れません: " + failed.message(), failed);
    try {
        writeDrawings(file, kTaughtHeader, drawings);
    } catch (const EFileUnwritable& e) {
        // Adds the path to the message but keeps the original error code for callers.
        throw EFileUnwritable(quoted(file) + "に保存できません: " + e.what(), e.Code());
    }
}

void removeTaughtFile(const std::filesystem::path& file)
{
    std::error_code failed;
    std::filesystem::remove(file, failed);
    if (failed) throw EFileUnwritable(quoted(file) + "を消せません: " + failed.message(), failed);
}
