/*
 * Reads and replaces the taught list on disk, running each operation under the caller's lock when
 * one was given. Both load and update go through loadUnlocked, which takes no lock itself, so
 * update can reread the list inside the lock it already holds. Trouble with reading comes back
 * from load as a notice and an empty list, while update raises an exception when the list cannot
 * be kept. FWritable carries a failed renaming over to later calls.
 */
#include "TaughtFile.h"

#include <system_error>

#include "FileBytes.h"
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
        // The link itself is examined, not its target, so a link that points nowhere still counts
        // as a name in use.
        std::error_code unknown;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, unknown))) return candidate;
    }
}

}  // namespace

TTaughtFile::TTaughtFile(std::filesystem::path file, TTaughtLock lock) : FFile(std::move(file)), FLock(std::move(lock))
{
}

TTaughtLoad TTaughtFile::load()
{
    TTaughtLoad load;
    if (FLock)
        FLock([&] { load = loadUnlocked(); });
    else
        load = loadUnlocked();
    return load;
}

TTaughtLoad TTaughtFile::loadUnlocked()
{
    TTaughtLoad load;
    // Starts from what earlier calls found: after a failed renaming the list stays unwritable,
    // even if the file now reads well.
    load.writable = FWritable;
    try {
        load.drawings = parseDrawings(kTaughtHeader, ReadWholeFile(FFile, kMaxTaughtFileBytes));
        return load;
    } catch (const EFileUnreadable& e) {
        // No file yet is the ordinary first run: an empty list without a notice.
        if (e.Code() == std::errc::no_such_file_or_directory) return load;
        // The folder on the way is no folder: there is no file to set aside, and none can be made.
        if (e.Code() == std::errc::not_a_directory) {
            // FWritable is left alone here, so a later call can succeed once the folder exists.
            load.writable = false;
            load.notice = quoted(FFile) + "を置く場所がないため、教えた絵はこの間だけ覚えます（" + e.what() + "）。";
            return load;
        }
        load.notice = quoted(FFile) + "を読み込めません: " + e.what();
    } catch (const Exception& e) {
        load.notice = quoted(FFile) + "は壊れています: " + e.what();
    }
    const std::filesystem::path aside = asideName(FFile);
    std::error_code failed;
    std::filesystem::rename(FFile, aside, failed);
    if (failed) {
        FWritable = load.writable = false;
        load.notice += "\n移すこともできないため、教えた絵は保存しません（" + failed.message() + "）。";
    } else {
        load.notice += "\n" + quoted(aside) + "として残し、教えていない状態で読み取ります。";
    }
    return load;
}

std::vector<TDrawing> TTaughtFile::update(const TTaughtChange& change)
{
    std::vector<TDrawing> drawings;
    const auto work = [&] {
        // Another program may have taught or forgotten since: change the list as it is now.
        const TTaughtLoad now = loadUnlocked();
        // Checked before `change` runs, so a refused update alters nothing. The notice is empty
        // when the renaming failed in an earlier call.
        if (!now.writable)
            throw EFileUnwritable(now.notice.empty() ? quoted(FFile) + "は移せなかったため、書き換えません。" : now.notice,
                                  std::make_error_code(std::errc::operation_not_permitted));
        drawings = now.drawings;
        change(drawings);
        std::error_code failed;
        // A bare file name has no parent folder to make.
        if (FFile.has_parent_path()) std::filesystem::create_directories(FFile.parent_path(), failed);
        if (failed) throw EFileUnwritable(quoted(FFile.parent_path()) + "を作れません: " + failed.message(), failed);
        try {
            writeDrawings(FFile, kTaughtHeader, drawings);
        } catch (const EFileUnwritable& e) {
            throw EFileUnwritable(quoted(FFile) + "に保存できません: " + e.what(), e.Code());
        }
    };
    if (FLock)
        FLock(work);
    else
        work();
    return drawings;
}
