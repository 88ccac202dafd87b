#pragma once
// A private file that FANN opens by a short name: it reads exactly the bytes
// we checked, writes where we can read it back, and never sees (nor formats
// into its fixed 128-byte message buffer) the user's path. On Linux it is an
// anonymous file in memory, "/proc/self/fd/N"; Windows has no such thing, so
// there it is a temporary file of the user's, named by its short 8.3 path;
// compiled to WebAssembly, a file in the browser's in-memory /tmp.
#include <string>
#include <string_view>

class TMemFile {
public:
    explicit TMemFile(std::string_view Bytes = {});
    ~TMemFile();
    TMemFile(const TMemFile&) = delete;
    TMemFile& operator=(const TMemFile&) = delete;

    const char* Path() const { return FPath.c_str(); }
    // Whatever is in the file now, from its start. FANN writes in text mode,
    // so on Windows its lines end in CRLF; they are read back as LF, so that
    // the wrapper's files are the same bytes on every platform.
    std::string ReadAll() const;

private:
#ifdef _WIN32
    std::wstring FFullPath;
#else
    int FFd;
#endif
    std::string FPath;
};
