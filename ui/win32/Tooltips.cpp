/*
 * Registers hint texts with a form's tooltip window as tools, one per control window, each keyed
 * by the control's handle and its parent. ShowHintOver first removes the tools recorded in the
 * caller's list, then adds the new ones and records only those the tooltip accepted. The caller
 * must keep that list between calls. ShowFormHint does the same for a single form-wide tool and
 * reports whether one is now registered.
 */
#include "ui/win32/Tooltips.h"

#include <commctrl.h>

#include "ui/win32/WindowText.h"

namespace hf {

namespace {

// With TTF_IDISHWND, uId is the tool window's own handle, and TTF_SUBCLASS lets the tooltip see
// the mouse over it. Deleting matches on hwnd and uId, so the parent given here must be the same
// as when the tool was added.
TOOLINFOW ToolFor(HWND container, HWND tool, std::wstring& text) {
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = container;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    // Points into the caller's buffer, which must outlive the message that uses this record.
    info.lpszText = text.data();
    return info;
}

}  // namespace

HWND CreateTooltip(HINSTANCE instance, HWND form) {
    return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, instance, nullptr);
}

void ShowHintOver(HWND tooltip, const std::vector<HWND>& windows, const std::string& text,
                  std::vector<HWND>& shown) {
    std::wstring buffer = WideText(text);
    for (HWND tool : shown) {
        TOOLINFOW info = ToolFor(GetParent(tool), tool, buffer);
        SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    shown.clear();
    for (HWND tool : windows) {
        TOOLINFOW info = ToolFor(GetParent(tool), tool, buffer);
        if (SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0) {
            shown.push_back(tool);
        }
    }
}

bool ShowFormHint(HWND tooltip, HWND form, const std::string& text, bool shown) {
    std::wstring buffer = WideText(text);
    TOOLINFOW info = ToolFor(form, form, buffer);
    if (shown) SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    // An empty text only removes the old tool, so the result is false and the caller will not try
    // to delete it again.
    return !text.empty() && SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

}  // namespace hf
