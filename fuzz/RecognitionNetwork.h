#pragma once
// Recognition needs a network of its shape; its weights do not matter to the
// fuzzer, so a fresh random one stands in for the shipped file.
#include <memory>

#include "Recognition.h"
#include "ZyxFann.h"

inline std::unique_ptr<TZyxFann> recognitionNetwork()
{
    const uint32_t layers[] = {kInputCount, 25, 20, kOutputCount};
    return std::make_unique<TZyxFann>(layers, 1.0f);
}
