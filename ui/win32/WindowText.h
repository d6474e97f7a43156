// Texts between the model (UTF-8) and the windows, which take every text through the wide
// calls so that every letter shows on every system.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "host/win32/WidePath.h"

namespace hf {

inline std::wstring WideText(std::string_view text) { return WidePath(text); }

// A window's text as the view compares it with the model's.
inline std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8Path(text);
}

}  // namespace hf
