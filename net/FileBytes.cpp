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

#include "Errors.h"

// ---- The platform's calls, one set per platform -------------------------
namespace {

#ifdef _WIN32

using TIoSize = int;  // _read and _write count in int

int openRead(const std::filesystem::path& name) { return ::_wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT); }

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

struct TFileInfo {
    bool Folder;
    bool Regular;
    uint64_t Size;
};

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
    return -1;
}

// The write-through move has already reached the disk.
void syncFolder(const std::filesystem::path&) {}

#else

using TIoSize = ssize_t;

int openRead(const std::filesystem::path& name) { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC); }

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

struct TFileInfo {
    bool Folder;
    bool Regular;
    uint64_t Size;
};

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

[[noreturn]] void failReading() { throw Exception(describeErrno(errno, false)); }
[[noreturn]] void failWriting() { throw Exception(describeErrno(errno, true)); }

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

// A fresh name beside the target; the exclusive create makes sure it is ours alone.
TFd createTemporary(const std::filesystem::path& target, std::filesystem::path& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.native() + std::filesystem::path(".tmp" + std::to_string(random())).native();
        const int fd = createNew(name);
        if (fd >= 0) return TFd(fd);
        if (errno != EEXIST) failWriting();
    }
    failWriting();
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& FileName)
{
    TFd fd(openRead(FileName));
    if (fd.get() < 0) failReading();
    TFileInfo info {};
    if (!fileInfo(fd.get(), info)) failReading();
    if (info.Folder) throw Exception(describeErrno(EISDIR, false));
    if (!info.Regular) throw Exception("通常のファイルではありません");
    const std::string tooLarge = "ファイルが大きすぎます（" + std::to_string(kMaxFileBytes >> 20) + " MiB まで）";
    if (info.Size > kMaxFileBytes) throw Exception(tooLarge);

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
        if (used > kMaxFileBytes) throw Exception(tooLarge);
    }
    bytes.resize(used);
    return bytes;
}

void WriteWholeFile(const std::filesystem::path& FileName, std::string_view Bytes)
{
    std::filesystem::path temporary;
    TFd fd = createTemporary(FileName, temporary);
    try {
        writeAll(fd.get(), Bytes);
        if (flushFile(fd.get()) != 0) failWriting();
        if (closeFd(fd.release()) != 0) failWriting();
        if (replaceFile(temporary, FileName) != 0) failWriting();
    } catch (...) {
        removeFile(temporary);
        throw;
    }
    syncFolder(FileName);
}
