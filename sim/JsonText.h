// Small text helpers for the stand-in's JSON-lines log.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace hf::sim {

// "0x3304" style, capitals, at least four digits.
std::string hexWord(std::uint32_t value);
// Bytes as capital hex pairs, in memory order.
std::string hexBytes(std::span<const std::uint8_t> bytes);
// The message line's bytes, in the code page of the system the simulator runs on, as UTF-8.
using TextDecoder = std::function<std::string(std::string_view bytes)>;
// The decoder of a Western-European system, the stand-in's default.
std::string decodeWindows1252(std::string_view bytes);
// A UTF-8 text as the inside of a JSON string (escaped, non-ASCII as \uXXXX).
std::string jsonEscape(std::string_view utf8);

}  // namespace hf::sim
