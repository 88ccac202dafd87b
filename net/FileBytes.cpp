#include "FileBytes.h"

#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Errors.h"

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
    case ENOSPC:
    case EDQUOT: return "ディスクの空きが足りません";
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
    ~TFd() { if (FFd >= 0) ::close(FFd); }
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
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failWriting();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// A fresh name beside the target; O_EXCL makes sure it is ours alone, and
// the mode 0666 lets the umask decide the permissions as for any new file.
TFd createTemporary(const std::filesystem::path& target, std::string& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.native() + ".tmp" + std::to_string(random());
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return TFd(fd);
        if (errno != EEXIST) failWriting();
    }
    failWriting();
}

void syncFolder(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    TFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The file is already in place; this only hurries the rename to disk.
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& FileName)
{
    TFd fd(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) failReading();
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) failReading();
    if (S_ISDIR(st.st_mode)) throw Exception(describeErrno(EISDIR, false));
    if (!S_ISREG(st.st_mode)) throw Exception("通常のファイルではありません");
    const std::string tooLarge = "ファイルが大きすぎます（" + std::to_string(kMaxFileBytes >> 20) + " MiB まで）";
    if (static_cast<std::size_t>(st.st_size) > kMaxFileBytes) throw Exception(tooLarge);

    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t used = 0;
    for (;;) {
        // The file may have grown since fstat; read on until its end.
        if (used == bytes.size()) bytes.resize(used + 65536);
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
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
    std::string temporary;
    TFd fd = createTemporary(FileName, temporary);
    try {
        writeAll(fd.get(), Bytes);
        if (::fsync(fd.get()) != 0) failWriting();
        if (::close(fd.release()) != 0) failWriting();
        if (::rename(temporary.c_str(), FileName.c_str()) != 0) failWriting();
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    syncFolder(FileName);
}
