#pragma once
// The fuzzer's bytes as text for the file readers.
#include <cstddef>
#include <cstdint>
#include <string_view>

inline std::string_view bytesOf(const uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
