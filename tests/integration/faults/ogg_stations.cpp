/*
 * Runs each station's Python server in a temporary folder and builds URLs from the port it
 * reports. SetUp hands the script a file name, waits for that file to appear and stores the port
 * through the constructor's pointer. The static url functions read the same global, so they need
 * no object.
 */
#include "tests/integration/faults/ogg_stations.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/wait_until.h"

namespace faults {

namespace {
// Set and cleared by the environments on the test program's main thread, before and
// after every test; read by the rows' threads in between.
int g_ogg_port = 0;
int g_harbor_port = 0;

// The path must bring its own leading slash, as none is put after the port.
std::string Local(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}
}  // namespace

void PythonStation::SetUp() {
  using namespace std::chrono_literals;
  dir_ = std::make_unique<test_support::TempDir>("quillon-ogg-stations-");
  const std::string portFile = dir_->File("port");
  process_ = std::make_unique<test_support::Subprocess>(
      std::vector<std::string>{"python3", std::string(QUILLON_SOURCE_DIR) + "/" + script_, portFile},
      dir_->File("server.log"));
  if (!test_support::WaitUntil([portFile] { return std::filesystem::exists(portFile); }, 30s))
    throw std::runtime_error(script_ + " did not start: " + process_->LogText());
  std::ifstream(portFile) >> *port_;
}

void PythonStation::TearDown() {
  *port_ = 0;
  // The process goes before the folder, which holds its log and port file.
  process_.reset();
  dir_.reset();
}

OggStations::OggStations() : PythonStation("tests/integration/faults/ogg_stations.py", &g_ogg_port) {}

std::string OggStations::url(const std::string& path) {
  return Local(g_ogg_port, path);
}

HarborStation::HarborStation() : PythonStation("tests/support/harbor_station.py", &g_harbor_port) {}

std::string HarborStation::url(const std::string& path) {
  return Local(g_harbor_port, path);
}

}  // namespace faults
