// Texts inside the program are UTF-8, paths too, so that a folder named in any letters is
// reached by its real name; the Win32 host turns them into UTF-16 for the wide functions.
// Windows-1252 here is the code page of the Western-European systems, for the conversions
// that need no system (host/SystemText.h has the system's).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hf {

// One character of UTF-8 text at `at`, which moves past it; U+FFFD for a byte that starts
// no well-formed sequence, which is then passed over alone.
char32_t NextUtf8(std::string_view text, std::size_t& at);
void AppendUtf8(std::string& out, char32_t c);

// Whether a cut at `at` falls between characters: never before a byte that continues a
// UTF-8 character (the text's ends count as between).
inline bool StartsCharacter(std::string_view text, std::size_t at) {
    return at == 0 || at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

// UTF-8 to UTF-16 and back. A system name may hold a lone surrogate: it travels as the
// three bytes UTF-8 would give it, so every UTF-16 name comes back unchanged. Bytes that are
// no UTF-8 become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// A character as its Windows-1252 byte when the code page has one.
std::optional<char> UnicodeToCp1252(char32_t c);

// Windows-1252 text as UTF-8: every byte has its character (the five the code page leaves
// free are taken as the control characters of their number, as the system does).
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace hf
