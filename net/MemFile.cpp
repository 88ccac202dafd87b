#include "MemFile.h"

#include "Errors.h"

// Each platform's way to a file that only this process uses.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>

#include "NetworkFile.h"

namespace {

// FANN formats a path into a 128-byte buffer beside up to 81 bytes of its
// own text ("Error reading \"cascade_activation_steepnesses_count\" from ...").
constexpr int kMaxFannPath = 46;

[[noreturn]] void fail(const char* what)
{
    throw Exception(std::string("一時ファイルを") + what + "できません（Windows のエラー " +
                    std::to_string(GetLastError()) + "）");
}

// Closes the handle on every way out.
class THandle {
public:
    explicit THandle(HANDLE Handle) : FHandle(Handle) {}
    ~THandle() { if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HANDLE get() const { return FHandle; }

private:
    HANDLE FHandle;
};

// A new, empty file with a unique name in the user's own temporary folder.
std::wstring createTemporary()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) fail("作成");
    wchar_t name[MAX_PATH];
    if (GetTempFileNameW(folder, L"zvk", 0, name) == 0) fail("作成");
    return name;
}

// The short name in the ANSI code page FANN's fopen reads, or nothing when
// the file has none that fits FANN's messages.
std::string shortAnsiPath(const std::wstring& path)
{
    wchar_t shortPath[MAX_PATH];
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    char ansi[kMaxFannPath];
    BOOL lossy = FALSE;
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, shortPath, int(length), ansi, kMaxFannPath,
                                          nullptr, &lossy);
    if (bytes <= 0 || lossy) return {};
    return std::string(ansi, std::size_t(bytes));
}

}  // namespace

TMemFile::TMemFile(std::string_view Bytes)
    : FFullPath(createTemporary())
{
    try {
        FPath = shortAnsiPath(FFullPath);
        if (FPath.empty()) {
            throw Exception("一時ファイルを作成できません（一時フォルダーの短い名前が長すぎるか、ANSI 文字で書けません）");
        }
        const THandle file(CreateFileW(FFullPath.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                       FILE_ATTRIBUTE_TEMPORARY, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE) fail("書き込み");
        while (!Bytes.empty()) {
            DWORD written = 0;
            const auto chunk = DWORD(std::min<std::size_t>(Bytes.size(), 1u << 30));
            if (!WriteFile(file.get(), Bytes.data(), chunk, &written, nullptr)) fail("書き込み");
            Bytes.remove_prefix(written);
        }
    } catch (...) {
        DeleteFileW(FFullPath.c_str());
        throw;
    }
}

TMemFile::~TMemFile() { DeleteFileW(FFullPath.c_str()); }

std::string TMemFile::ReadAll() const
{
    const THandle file(CreateFileW(FFullPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) fail("読み取り");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) fail("読み取り");
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t used = 0;
    while (used < bytes.size()) {
        DWORD n = 0;
        const auto chunk = DWORD(std::min<std::size_t>(bytes.size() - used, 1u << 30));
        if (!ReadFile(file.get(), bytes.data() + used, chunk, &n, nullptr) || n == 0) fail("読み取り");
        used += n;
    }
    return WithLfLineEnds(std::move(bytes));
}

#else

#include <cerrno>
#include <cstring>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char* what)
{
    throw Exception(std::string("一時メモリファイルを") + what + "できません（" + std::strerror(errno) + "）");
}

#ifdef __EMSCRIPTEN__
// The browser's file system lives in memory already, but has no memfd_create:
// a file of our own in its /tmp, removed again by the destructor.
int openPrivate(std::string& path)
{
    char name[] = "/tmp/zorvikXXXXXX";
    const int fd = ::mkstemp(name);
    path = name;
    return fd;
}

void closePrivate(int fd, const std::string& path)
{
    ::close(fd);
    ::unlink(path.c_str());
}
#else
int openPrivate(std::string& path)
{
    const int fd = ::memfd_create("zorvik", MFD_CLOEXEC);
    path = "/proc/self/fd/" + std::to_string(fd);
    return fd;
}

void closePrivate(int fd, const std::string&) { ::close(fd); }
#endif

}  // namespace

TMemFile::TMemFile(std::string_view Bytes)
{
    FFd = openPrivate(FPath);
    if (FFd < 0) fail("作成");
    while (!Bytes.empty()) {
        const ssize_t n = ::write(FFd, Bytes.data(), Bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            closePrivate(FFd, FPath);
            errno = err;
            fail("書き込み");
        }
        Bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

TMemFile::~TMemFile() { closePrivate(FFd, FPath); }

std::string TMemFile::ReadAll() const
{
    struct stat st {};
    if (::fstat(FFd, &st) != 0) fail("読み取り");
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t n = ::pread(FFd, bytes.data() + used, bytes.size() - used, static_cast<off_t>(used));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("読み取り");
        used += static_cast<std::size_t>(n);
    }
    return bytes;
}

#endif
