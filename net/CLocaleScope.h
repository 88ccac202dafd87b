#pragma once
// FANN reads and writes numbers with the C library's locale, so under a
// decimal comma it writes "0,700000" and cannot read files from elsewhere.
// While a TCLocaleScope lives, this thread alone uses the C locale; the
// process's locale (and the user's decimal separator elsewhere) stays.
#include <clocale>
#include <string>

#include <locale.h>

#include "Errors.h"

#ifdef _WIN32

// The C run-time gives this thread a locale of its own, set to C, and
// afterwards hands the thread back to whatever it used before. The older
// msvcrt.dll (mingw-w64's default run-time) has no per-thread locales and
// answers -1: there the process's locale is C for the while, which holds as
// long as numbers are formatted on the thread that uses FANN, as in Zorvik.
class TCLocaleScope {
public:
    TCLocaleScope() : FMode(::_configthreadlocale(_ENABLE_PER_THREAD_LOCALE))
    {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        FPrevious = previous != nullptr ? previous : "C";
        if (std::setlocale(LC_ALL, "C") == nullptr) {
            restoreMode();
            throw Exception("C ロケールを用意できません");
        }
    }
    ~TCLocaleScope()
    {
        std::setlocale(LC_ALL, FPrevious.c_str());
        restoreMode();
    }
    TCLocaleScope(const TCLocaleScope&) = delete;
    TCLocaleScope& operator=(const TCLocaleScope&) = delete;

private:
    void restoreMode() const
    {
        if (FMode != -1) ::_configthreadlocale(FMode);
    }

    int FMode;
    std::string FPrevious;
};

#else

class TCLocaleScope {
public:
    TCLocaleScope() : FC(::newlocale(LC_ALL_MASK, "C", locale_t(0)))
    {
        if (FC == locale_t(0)) throw Exception("C ロケールを用意できません");
        FPrevious = ::uselocale(FC);
    }
    ~TCLocaleScope()
    {
        ::uselocale(FPrevious);
        ::freelocale(FC);
    }
    TCLocaleScope(const TCLocaleScope&) = delete;
    TCLocaleScope& operator=(const TCLocaleScope&) = delete;

private:
    locale_t FC;
    locale_t FPrevious;
};

#endif
