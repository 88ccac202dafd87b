#include "FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "ZyxFannErrors.h"

// ---- The platform's calls, one set per platform -------------------------
namespace {

[[noreturn]] void failWriting();  // with the shared code below

// What an open file is, as far as reading it goes.
struct TFileInfo {
    bool Folder;
    bool Regular;
    uint64_t Size;
};

#ifdef _WIN32

using TIoSize = int;  // _read and _write count in int

// Windows answers "access denied" for a folder opened or replaced as a file;
// the user is better told that it is a folder.
void nameFolder(const std::filesystem::path& name)
{
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (errno == EACCES && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
}

int openRead(const std::filesystem::path& name)
{
    const int fd = ::_wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) nameFolder(name);
    return fd;
}

// _O_BINARY: the bytes go to the disk as they are, newlines included.
int createNew(const std::filesystem::path& name)
{
    return ::_wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

TIoSize readSome(int fd, char* to, std::size_t n) { return ::_read(fd, to, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30))); }
TIoSize writeSome(int fd, const char* from, std::size_t n) { return ::_write(fd, from, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30))); }
int closeFd(int fd) { return ::_close(fd); }
int flushFile(int fd) { return ::_commit(fd); }
int removeFile(const std::filesystem::path& name) { return ::_wunlink(name.c_str()); }

bool fileInfo(int fd, TFileInfo& info)
{
    struct _stat64 st {};
    if (::_fstat64(fd, &st) != 0) return false;
    info = {(st.st_mode & _S_IFMT) == _S_IFDIR, (st.st_mode & _S_IFMT) == _S_IFREG, static_cast<uint64_t>(st.st_size)};
    return true;
}

int errnoOfWindowsError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return ENOENT;
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL: return ENOSPC;
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
    }
}

// rename cannot replace an existing file here; MoveFileExW can, and
// MOVEFILE_WRITE_THROUGH returns only once the move is on the disk.
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    errno = errnoOfWindowsError(::GetLastError());
    nameFolder(to);
    return -1;
}

// The write-through move has already reached the disk.
void syncFolder(const std::filesystem::path&) {}

bool mayWrite(const std::filesystem::path& name) { return ::_waccess(name.c_str(), 2) == 0; }

// Windows keeps no owner or mode bits that a new file would lose.
void keepOwnerAndMode(int, const std::filesystem::path&) {}

#else

using TIoSize = ssize_t;

// O_NONBLOCK: a FIFO or a device opens at once, to be refused as no regular
// file, instead of waiting for a writer; a regular file reads as ever.
int openRead(const std::filesystem::path& name) { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

// The mode 0666 lets the umask decide the permissions as for any new file.
int createNew(const std::filesystem::path& name)
{
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

TIoSize readSome(int fd, char* to, std::size_t n) { return ::read(fd, to, n); }
TIoSize writeSome(int fd, const char* from, std::size_t n) { return ::write(fd, from, n); }
int closeFd(int fd) { return ::close(fd); }
int flushFile(int fd) { return ::fsync(fd); }
int removeFile(const std::filesystem::path& name) { return ::unlink(name.c_str()); }

bool fileInfo(int fd, TFileInfo& info)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    info = {S_ISDIR(st.st_mode), S_ISREG(st.st_mode), static_cast<uint64_t>(st.st_size)};
    return true;
}

int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str());
}

void syncFolder(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already in place; this only hurries the rename to disk.
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

bool mayWrite(const std::filesystem::path& name) { return ::access(name.c_str(), W_OK) == 0; }

// The new file takes the old one's owner where the system lets us, and its
// permissions (never set-id bits, in case the owner could not be kept).
void keepOwnerAndMode(int fd, const std::filesystem::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return;  // a new file: the umask decides
    [[maybe_unused]] const int ignored = ::fchown(fd, st.st_uid, st.st_gid);
    if (::fchmod(fd, st.st_mode & 0777) != 0) failWriting();
}

#endif

}  // namespace

// ---- The same on every platform -----------------------------------------
namespace {

std::string describeErrno(int err, bool writing)
{
    switch (err) {
    case ENOENT: return writing ? "保存先のフォルダーがありません" : "ファイルがありません";
    case ENOTDIR: return "パスの途中にフォルダーでないものがあります";
    case EACCES:
    case EPERM: return "アクセスする権限がありません";
    case EISDIR: return "フォルダーです";
    case ENAMETOOLONG: return "名前が長すぎます";
#ifdef EDQUOT  // no disk quotas on every platform
    case EDQUOT:
#endif
    case ENOSPC: return "ディスクの空きが足りません";
    case EROFS: return "読み取り専用の場所です";
    default: return std::string("システムのエラーです（") + std::strerror(err) + "）";
    }
}

// A size limit as the user reads it: "256 MiB", "64 KiB".
std::string sizeInWords(std::size_t bytes)
{
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB ";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB ";
    return std::to_string(bytes) + " バイト";
}

[[noreturn]] void failReading()
{
    const int err = errno;
    throw EFileUnreadable(describeErrno(err, false), std::error_code(err, std::generic_category()));
}

[[noreturn]] void failWriting()
{
    const int err = errno;
    throw EFileUnwritable(describeErrno(err, true), std::error_code(err, std::generic_category()));
}

// Closes the descriptor on every way out.
class TFd {
public:
    explicit TFd(int Fd) : FFd(Fd) {}
    ~TFd() { if (FFd >= 0) closeFd(FFd); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int get() const { return FFd; }
    int release() { int fd = FFd; FFd = -1; return fd; }

private:
    int FFd;
};

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const TIoSize n = writeSome(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failWriting();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// A fresh short name beside the target, so that a target name near the
// system's limit still leaves room; the exclusive create makes it ours alone.
TFd createTemporary(const std::filesystem::path& target, std::filesystem::path& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.parent_path() / (".zyxfann-" + std::to_string(random()) + ".tmp");
        const int fd = createNew(name);
        if (fd >= 0) return TFd(fd);
        const int err = errno;
        if (err == EEXIST) continue;
        // The file itself may be writable, but a whole-or-nothing save needs
        // a new file beside it; say so rather than write over it in place.
        std::error_code unknown;
        if ((err == EACCES || err == EPERM || err == EROFS) && std::filesystem::exists(target, unknown)) {
            throw EFileUnwritable("保存先のフォルダーに一時ファイルを作れないため、丸ごと置き換える保存ができません（" +
                                      describeErrno(err, true) + "）。ファイルは元のままです",
                                  std::error_code(err, std::generic_category()));
        }
        errno = err;
        failWriting();
    }
    failWriting();
}

// Where a save lands: through every symbolic link to the file it names, as
// writing into the link would.
std::filesystem::path linkTarget(std::filesystem::path name)
{
    std::error_code unreadable;  // a link we cannot follow is left for the save to fail on
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(name, unreadable); ++hops) {
        const std::filesystem::path to = std::filesystem::read_symlink(name, unreadable);
        if (unreadable) break;
        name = to.is_absolute() ? to : name.parent_path() / to;
    }
    return name;
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& FileName, std::size_t MaxBytes)
{
    TFd fd(openRead(FileName));
    if (fd.get() < 0) failReading();
    TFileInfo info {};
    if (!fileInfo(fd.get(), info)) failReading();
    if (info.Folder) throw EFileUnreadable(describeErrno(EISDIR, false), std::make_error_code(std::errc::is_a_directory));
    if (!info.Regular) throw EFileUnreadable("通常のファイルではありません");
    const std::string tooLarge = "ファイルが大きすぎます（" + sizeInWords(MaxBytes) + "まで）";
    if (info.Size > MaxBytes) throw EFileUnreadable(tooLarge, std::make_error_code(std::errc::file_too_large));

    std::string bytes(static_cast<std::size_t>(info.Size), '\0');
    std::size_t used = 0;
    for (;;) {
        // The file may have grown since it was measured; read on until its end.
        if (used == bytes.size()) bytes.resize(used + 65536);
        const TIoSize n = readSome(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failReading();
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        if (used > MaxBytes) throw EFileUnreadable(tooLarge, std::make_error_code(std::errc::file_too_large));
    }
    bytes.resize(used);
    return bytes;
}

void WriteWholeFile(const std::filesystem::path& FileName, std::string_view Bytes)
{
    const std::filesystem::path target = linkTarget(FileName);
    // Writing in place would need the file's own write permission: so does replacing it.
    std::error_code unknown;
    if (std::filesystem::is_regular_file(target, unknown) && !mayWrite(target)) failWriting();
    std::filesystem::path temporary;
    TFd fd = createTemporary(target, temporary);
    try {
        keepOwnerAndMode(fd.get(), target);
        writeAll(fd.get(), Bytes);
        if (flushFile(fd.get()) != 0) failWriting();
        if (closeFd(fd.release()) != 0) failWriting();
        if (replaceFile(temporary, target) != 0) failWriting();
    } catch (...) {
        removeFile(temporary);
        throw;
    }
    syncFolder(target);
}
