#pragma once
// tests/integration/faults/ogg_stations.py for a whole test program: live Ogg stations
// that get a new listener's start wrong. Add it with ::testing::AddGlobalTestEnvironment.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace faults {

class OggStations : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  // Only while the environment is set up.
  static std::string Url(const std::string& path);

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  std::unique_ptr<test_support::Subprocess> process_;
  int port_ = 0;
};

}  // namespace faults
