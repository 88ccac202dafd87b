#pragma once
// What the network tests share: a fresh folder per test, whole-file helpers
// and a process locale switched for a while, as Qt switches it at start-up.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class TTempDir {
public:
    // A name no one else has taken: create_directory fails on one that exists.
    TTempDir()
    {
        std::random_device random;
        do FPath = std::filesystem::temp_directory_path() / ("zorvik-net-" + std::to_string(random()));
        while (!std::filesystem::create_directory(FPath));
    }
    ~TTempDir()
    {
        std::error_code ignored;  // a destructor must not throw
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& path() const { return FPath; }
    std::filesystem::path operator/(const std::string& name) const { return FPath / name; }

private:
    std::filesystem::path FPath;
};

inline std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// Sets the whole process's locale and puts the old one back.
class TProcessLocale {
public:
    explicit TProcessLocale(const char* name) : FOld(std::setlocale(LC_ALL, nullptr)), FOk(std::setlocale(LC_ALL, name) != nullptr) {}
    ~TProcessLocale() { std::setlocale(LC_ALL, FOld.c_str()); }
    TProcessLocale(const TProcessLocale&) = delete;
    TProcessLocale& operator=(const TProcessLocale&) = delete;
    bool ok() const { return FOk; }

private:
    std::string FOld;
    bool FOk;
};

#include "Errors.h"

// The message of the Exception f raises: a refusal, not a range error.
template <class F>
std::string refusalOf(F&& f)
{
    try {
        f();
    } catch (const ERangeError& e) {
        ADD_FAILURE() << "a range error instead of a refusal: " << e.what();
        return {};
    } catch (const Exception& e) {
        return e.what();
    }
    ADD_FAILURE() << "nothing was refused";
    return {};
}

inline testing::AssertionResult contains(const std::string& text, const std::string& part)
{
    if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text << "\" does not contain \"" << part << "\"";
}
