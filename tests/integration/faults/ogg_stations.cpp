#include "tests/integration/faults/ogg_stations.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/wait_until.h"

namespace faults {

namespace {
// Set and cleared by the environment on the test program's main thread, before and
// after every test; read by the rows' threads in between.
int g_port = 0;
}  // namespace

void OggStations::SetUp() {
  using namespace std::chrono_literals;
  dir_ = std::make_unique<test_support::TempDir>("quillon-ogg-stations-");
  const std::string port_file = dir_->File("port");
  process_ = std::make_unique<test_support::Subprocess>(
      std::vector<std::string>{"python3", std::string(QUILLON_SOURCE_DIR) + "/tests/integration/faults/ogg_stations.py",
                               port_file},
      dir_->File("server.log"));
  if (!test_support::WaitUntil([&] { return std::filesystem::exists(port_file); }, 30s))
    throw std::runtime_error("ogg_stations.py did not start: " + process_->LogText());
  std::ifstream(port_file) >> port_;
  g_port = port_;
}

void OggStations::TearDown() {
  g_port = 0;
  process_.reset();
  dir_.reset();
}

std::string OggStations::Url(const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(g_port) + path;
}

}  // namespace faults
