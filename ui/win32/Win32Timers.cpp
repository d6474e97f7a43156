/*
 * Fires model timers from Win32 timer messages on one message-only window. Start gives a timer an
 * id on first use and keeps it in DriverData, then maps that id to the timer. Each WM_TIMER
 * reaches WindowProc, which finds the instance and calls Tick; Tick fires the mapped timer and
 * hands any exception to the host. Stop kills the timer and unmaps it, and the destructor kills
 * every timer still mapped.
 */
#include "ui/win32/Win32Timers.h"

#include <exception>

#include "ui/win32/WindowInstance.h"

namespace hf {

namespace {
constexpr const wchar_t* TimerWindowClass = L"THookfastTimers";
}

Win32Timers::Win32Timers(HINSTANCE instance, HostServices& host) : host_(host) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = TimerWindowClass;
    RegisterClassW(&windowClass);
    // Message-only: never on the taskbar, in Alt+Tab or among the program's windows.
    window_ = CreateWindowExW(0, TimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              instance, this);
}

Win32Timers::~Win32Timers() {
    for (const auto& [id, timer] : timers_) KillTimer(window_, id);
    DestroyWindow(window_);
}

void Win32Timers::Start(TTimer& timer) {
    // A DriverData of 0 means no id yet, so a timer keeps the same id across stops and restarts.
    if (timer.DriverData == 0) timer.DriverData = nextId_++;
    timers_[timer.DriverData] = &timer;
    // Setting a timer that exists restarts its interval.
    SetTimer(window_, timer.DriverData, timer.Interval(), nullptr);
}

void Win32Timers::Stop(TTimer& timer) {
    if (timer.DriverData == 0) return;
    KillTimer(window_, timer.DriverData);
    // Clearing the map entry makes Tick ignore a WM_TIMER already queued for this id.
    timers_.erase(timer.DriverData);
}

void Win32Timers::Tick(UINT_PTR id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    try {
        // Exceptions are caught here so that none crosses the window procedure.
        found->second->Fire();
    } catch (const std::exception& error) {
        host_.ReportError(error.what());
    }
}

LRESULT CALLBACK Win32Timers::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = InstanceOf<Win32Timers>(window, message, lParam);
    if (message == WM_TIMER) {
        // self can be null for messages that arrive before the instance is known.
        if (self != nullptr) self->Tick(wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace hf
