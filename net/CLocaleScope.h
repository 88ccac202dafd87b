#pragma once
// FANN reads and writes numbers with the C library's locale, so under a
// decimal comma it writes "0,700000" and cannot read files from elsewhere.
// While a TCLocaleScope lives, this thread alone uses the C locale; the
// process's locale (and the user's decimal separator elsewhere) stays.
#include <clocale>

#include <locale.h>

#include "Errors.h"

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
