#pragma once
// The failures of the program: each carries a message for the user, in the
// program's own words (UTF-8).
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside its array, or a float that does not fit a 32-bit integer.
class ERangeError : public Exception {
public:
    ERangeError() : Exception("範囲チェックエラー") {}
};

// 32-bit signed arithmetic that overflowed.
class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception("整数のオーバーフロー") {}
};
