#pragma once
// A temporary folder that is removed with everything in it when the object goes away,
// also what a test made read-only.

#include <filesystem>
#include <string>

namespace test_support {

class TempDir {
 public:
  // Creates /tmp/<prefix>XXXXXX (or under $TMPDIR).
  explicit TempDir(const std::string& prefix = "quillon-test-");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
