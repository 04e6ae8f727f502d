/*
 * Defines playback's shared globals, all constant-initialized, so they are ready before any
 * dynamic initializer runs.
 */
#include "player/playback/playback_state.h"

std::atomic<HSTREAM> CurrentStream{0};
std::atomic<std::uintptr_t> ConnectThread{0};
std::atomic<std::int32_t> RequestCounter{0};
std::mutex ConnectLock;
std::atomic<int> SliderVolume{0};
