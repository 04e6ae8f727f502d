#pragma once
// The window calls the player makes, with the meaning they have on the Windows
// desktop, over Qt: window messages sent synchronously, window timers, message boxes,
// the default beep and the shell's "OPEN" verb.
//
// A window is any object that registers a window procedure; the thread that
// registers it is the window's UI thread, which must run a Qt event loop.

#include <cstdint>
#include <functional>

class QWidget;

using UINT = std::uint32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using HINSTANCE = std::intptr_t;
using LPCWSTR = const char16_t*;

// A window handle; 0 names no window. Handles are never reused within a run.
using HWND = std::uintptr_t;

inline constexpr UINT WM_TIMER = 275;
inline constexpr UINT WM_USER = 1024;

// Message box flags and results.
inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_OKCANCEL = 0x01;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONHAND = MB_ICONERROR;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// MessageBeep's default sound.
inline constexpr UINT MB_DEFAULT_BEEP = 0xFFFFFFFF;

// ShowWindow commands accepted by ShellExecuteW (the window state is the browser's).
inline constexpr int SW_SHOWNORMAL = 1;

// ShellExecuteW results: above 32 means success.
inline constexpr HINSTANCE SE_ERR_FNF = 2;
inline constexpr HINSTANCE SE_ERR_NOASSOC = 31;
inline constexpr HINSTANCE SE_OPENED = 42;

// msg, wParam, lParam -> result; always called on the window's UI thread.
using WindowProcedure = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

// Registers a window procedure and returns the window's new handle. Must be called
// on the thread that will run the procedure. widget, when given, is the owner that
// message boxes of this window are centred on.
HWND RegisterWindow(WindowProcedure procedure, QWidget* widget = nullptr);

// Destroys the window: its timers stop, every sender blocked in SendMessageW for it
// is released with 0 (a message whose procedure is running releases its sender when
// the procedure returns), and later calls with the handle do nothing.
void UnregisterWindow(HWND window);

// True while the handle names a registered window.
BOOL IsWindow(HWND window);

// Runs the window procedure and returns its result. On the window's UI thread the
// procedure runs at once; from any other thread the message is handed to the UI
// thread and the caller blocks until it has been handled there, also while that
// thread runs a nested event loop such as a modal message box. Returns 0 at once for
// a handle that names no window.
LRESULT SendMessageW(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Starts (or restarts with the new interval) the timer id of the window; its ticks
// arrive as WM_TIMER with wParam = id. Any thread may call; calls from all threads
// take effect in the order they were made. A tick that was already due when the
// timer was killed or restarted is not delivered. Returns id, or 0 for an unknown
// window or id 0.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, void* timerProc = nullptr);

// Stops the timer id of the window. Returns nonzero when it was running; stopping a
// timer that does not run does nothing.
BOOL KillTimer(HWND window, UINT_PTR id);

// Shows a modal message box and returns the button pressed (IDOK, IDCANCEL). The box
// is centred on the owner window, or on the screen when owner is 0. A null caption
// shows "Error", the default title. Runs on the GUI thread; a call from another
// thread waits for it there.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The desktop's default beep.
BOOL MessageBeep(UINT type);

// Performs a shell verb. Only "open" (any case) is known: it opens file, a web
// address or a path, in the user's default application. Parameters, directory and
// showCmd are accepted for the sake of the call's form and not used.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, int showCmd);
