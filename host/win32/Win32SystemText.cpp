/*
 * Carries the system's code page and name rules through Windows' own conversion and comparison
 * calls. Decode and EncodeChar pass through UTF-16 with the code page fixed at construction.
 * SameName and NameBefore both read the result of Compare, which ignores case under the locale.
 */
#include "host/win32/Win32SystemText.h"

#include <algorithm>

#include "host/win32/WidePath.h"

namespace hf {

// CP_ACP is resolved once to the ANSI code page's number, so Number() reports a real page.
Win32SystemText::Win32SystemText(UINT codePage, LCID locale)
    : codePage_(codePage == CP_ACP ? GetACP() : codePage), locale_(locale) {}

std::string Win32SystemText::Decode(std::string_view bytes) const {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // A first call without a buffer measures the UTF-16 length; on failure it gives 0, which
    // yields an empty text.
    const int length = MultiByteToWideChar(codePage_, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0) MultiByteToWideChar(codePage_, 0, bytes.data(), size, wide.data(), length);
    return Utf8Path(wide);
}

std::optional<std::string> Win32SystemText::EncodeChar(char32_t c) const {
    std::string utf8;
    AppendUtf8(utf8, c);
    if (codePage_ == CP_UTF8) return utf8;  // a system set to UTF-8 writes every character
    const std::wstring wide = WidePath(utf8);
    const int size = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    char bytes[8];
    const int length = WideCharToMultiByte(codePage_, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes,
                                           static_cast<int>(sizeof bytes), nullptr, &lossy);
    if (length <= 0 || lossy) return std::nullopt;
    // A character the code page writes must come back as itself.
    wchar_t back[4];
    // A character beyond the BMP is two UTF-16 units, so the round trip must give back exactly
    // size units.
    const int backLength = MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes, length, back, 4);
    if (backLength != size || !std::equal(wide.begin(), wide.end(), back)) return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(length));
}

int Win32SystemText::Compare(std::string_view a, std::string_view b) const {
    const std::wstring wideA = WidePath(a);
    const std::wstring wideB = WidePath(b);
    return CompareStringW(locale_, NORM_IGNORECASE, wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                          static_cast<int>(wideB.size()));
}

bool Win32SystemText::SameName(std::string_view a, std::string_view b) const {
    return Compare(a, b) == CSTR_EQUAL;
}

bool Win32SystemText::NameBefore(std::string_view a, std::string_view b) const {
    const int order = Compare(a, b);
    // Names equal without case fall back to their bytes: "A.dat" sorts before "a.dat", since 'A' <
    // 'a'.
    return order == CSTR_EQUAL ? a < b : order == CSTR_LESS_THAN;
}

}  // namespace hf
