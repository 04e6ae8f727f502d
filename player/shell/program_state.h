#pragma once
// The program-wide values of the player.

#include <atomic>
#include <cstdint>

#include "platform/ui/window_calls.h"

// The main window's handle, 0 until start-up sets it and again once the window is gone.
// Written by the UI thread; read by any thread that sends the window a message.
extern std::atomic<HWND> MainWindowHandle;

// The volume read from the settings at start-up (0..255). UI thread only.
extern std::uint8_t VolumePercent;
