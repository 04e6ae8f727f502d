/*
 * Defines the two shared values, which both begin at zero.
 */
#include "player/shell/program_state.h"

std::atomic<HWND> MainWindowHandle{0};
std::uint8_t VolumePercent = 0;
