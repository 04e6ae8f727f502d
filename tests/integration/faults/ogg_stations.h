#pragma once
// The live Ogg stations of the fault table for a whole test program, each a Python
// server started once: tests/integration/faults/ogg_stations.py (stations that get a new
// listener's start wrong) and tests/support/harbor_station.py (a station that sends as
// liquidsoap's harbor does). Add them with ::testing::AddGlobalTestEnvironment.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace faults {

class PythonStation : public ::testing::Environment {
 public:
  // script: from the source folder; port: where the port goes while it is set up.
  PythonStation(std::string script, int* port) : script_(std::move(script)), port_(port) {}
  void SetUp() override;
  void TearDown() override;

 private:
  const std::string script_;
  int* const port_;
  std::unique_ptr<test_support::TempDir> dir_;
  std::unique_ptr<test_support::Subprocess> process_;
};

class OggStations : public PythonStation {
 public:
  OggStations();
  // Only while the environment is set up.
  static std::string url(const std::string& path);
};

class HarborStation : public PythonStation {
 public:
  HarborStation();
  // Only while the environment is set up.
  static std::string url(const std::string& path);
};

}  // namespace faults
