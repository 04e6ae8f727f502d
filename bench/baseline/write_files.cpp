// write_files: the least a playlist splitter has to do, for bench/quillsplit.sh to
// measure Quillsplit against. It creates FOLDER and writes into it the files a
// manifest lists, each with open, one write and close: no parsing, no staging.
//
//   write_files MANIFEST FOLDER
//
// The manifest is a sequence of records "name NUL content NUL" (station files hold
// neither a NUL in their names nor in their addresses).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/fileio/unique_fd.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  const int error = errno;
  throw std::runtime_error(what + " \"" + path + "\": " + std::strerror(error));
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read the manifest", path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, std::string_view content) {
  fileio::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.Get() < 0) Fail("cannot create", path);
  if (::write(fd.Get(), content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
    Fail("cannot write", path);
  }
  if (fd.Close() != 0) Fail("cannot write", path);
}

// The next NUL-ended field of the manifest, advancing past it.
std::string_view NextField(std::string_view& rest) {
  const std::size_t end = rest.find('\0');
  if (end == std::string_view::npos) throw std::runtime_error("the manifest ends inside a record");
  const std::string_view field = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return field;
}

std::size_t WriteAll(const std::string& manifest, const std::string& folder) {
  // One level, and never into a folder that exists, as the splitter does.
  if (::mkdir(folder.c_str(), 0777) != 0) Fail("cannot create the folder", folder);
  std::string_view rest = manifest;
  std::string path = folder + "/";
  std::size_t files = 0;
  while (!rest.empty()) {
    const std::string_view name = NextField(rest);
    const std::string_view content = NextField(rest);
    path.resize(folder.size() + 1);
    path += name;
    WriteFile(path, content);
    ++files;
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Usage: write_files MANIFEST FOLDER\n");
    return 2;
  }
  try {
    const std::size_t files = WriteAll(ReadWhole(argv[1]), argv[2]);
    std::printf("%zu files written\n", files);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "write_files: %s\n", e.what());
    return 1;
  }
}
