#pragma once
// What TZyxFann raises, by kind, so that a caller can catch each apart. Every
// one is an Exception carrying the same message for the user as before; an
// empty array, or an index outside an array, stays an ERangeError.
#include <string>
#include <system_error>

#include "Errors.h"

// A file failure with the system's reason where the system gave one
// (std::errc::no_such_file_or_directory for a missing file, and so on).
class EFileError : public Exception {
public:
    explicit EFileError(const std::string& Message, std::error_code Code = {}) : Exception(Message), FCode(Code) {}
    std::error_code Code() const { return FCode; }

private:
    std::error_code FCode;
};

// A file that cannot be opened or read whole: missing, not allowed, a
// folder, a device, or larger than the wrapper reads.
class EFileUnreadable : public EFileError {
public:
    using EFileError::EFileError;
};

// A file that was read but is no network or training data FANN could use
// safely; the message names the line and what is wrong there.
class EFileMalformed : public Exception {
public:
    using Exception::Exception;
};

// A save that did not happen; the file saved to is as it was before.
class EFileUnwritable : public EFileError {
public:
    using EFileError::EFileError;
};

// A call that needs a network while the wrapper holds none.
class ENoNetwork : public Exception {
public:
    using Exception::Exception;
};

// An array whose length does not fit the network's inputs or outputs.
class EArrayMismatch : public Exception {
public:
    using Exception::Exception;
};
