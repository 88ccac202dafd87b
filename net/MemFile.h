#pragma once
// An anonymous file in memory that FANN opens by the short name
// "/proc/self/fd/N": it reads exactly the bytes we checked, writes where we
// can read it back, and never sees (nor formats into its fixed 128-byte
// message buffer) the user's path.
#include <string>
#include <string_view>

class TMemFile {
public:
    explicit TMemFile(std::string_view Bytes = {});
    ~TMemFile();
    TMemFile(const TMemFile&) = delete;
    TMemFile& operator=(const TMemFile&) = delete;

    const char* Path() const { return FPath.c_str(); }
    // Whatever is in the file now, from its start.
    std::string ReadAll() const;

private:
    int FFd;
    std::string FPath;
};
