#include "MemFile.h"

#include <cerrno>
#include <cstring>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Errors.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    throw Exception(std::string("一時メモリファイルを") + what + "できません（" + std::strerror(errno) + "）");
}

}  // namespace

TMemFile::TMemFile(std::string_view Bytes)
    : FFd(::memfd_create("zorvik", MFD_CLOEXEC))
{
    if (FFd < 0) fail("作成");
    FPath = "/proc/self/fd/" + std::to_string(FFd);
    while (!Bytes.empty()) {
        const ssize_t n = ::write(FFd, Bytes.data(), Bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(FFd);
            errno = err;
            fail("書き込み");
        }
        Bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

TMemFile::~TMemFile() { ::close(FFd); }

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
