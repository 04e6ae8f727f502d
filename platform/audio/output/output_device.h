#pragma once
// An open output: something that pulls sound from its mixer in real time.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/output/mixer.h"

namespace quillaudio {

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  Mixer& mixer() { return mixer_; }

 private:
  Mixer mixer_;
};

// Device 0: pulls and discards sound in real time on a thread of its own.
std::unique_ptr<OutputDevice> open_null_device();

// An SDL output; name empty for the system's default. Null when it cannot be opened.
std::unique_ptr<OutputDevice> open_sdl_device(const std::string& name);

// The names of the SDL outputs, in SDL's order (devices 2 and on).
std::vector<std::string> sdl_output_names();

}  // namespace quillaudio
