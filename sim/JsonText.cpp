/*
 * Formats values for the JSON-lines log: hex words, byte dumps, Windows-1252 text decoded to UTF-8
 * by the path-text helper, and UTF-8 escaped for JSON strings.
 */
#include "sim/JsonText.h"

#include <array>
#include <cstdio>

#include "host/PathText.h"

namespace hf::sim {

std::string hexWord(std::uint32_t value) {
    std::array<char, 16> buf{};
    // Values wider than four digits print in full, up to eight digits, which fits the 16-byte
    // buffer.
    std::snprintf(buf.data(), buf.size(), "0x%04X", static_cast<unsigned>(value));
    return buf.data();
}

std::string hexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string decodeWindows1252(std::string_view bytes) { return Cp1252ToUtf8(bytes); }

std::string jsonEscape(std::string_view utf8) {
    std::string out;
    const auto escape = [&out](unsigned unit) {
        std::array<char, 8> buf{};
        std::snprintf(buf.data(), buf.size(), "\\u%04X", unit);
        out += buf.data();
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = NextUtf8(utf8, at);
        if (code == '"' || code == '\\') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code >= 0x20 && code < 0x7F) {
            out += static_cast<char>(code);
        } else if (code >= 0x10000) {
            escape(0xD800 + ((code - 0x10000) >> 10));
            escape(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            escape(code);
        }
    }
    return out;
}

}  // namespace hf::sim
