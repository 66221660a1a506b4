/*
 * Makes unique temporary directories and reads and writes whole files in binary, so that bytes
 * pass unchanged.
 */
#include "tests/support/scratch_directory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvalto {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
  std::string name = fs::temp_directory_path() / "scratch-XXXXXX";
  if (mkdtemp(name.data()) == nullptr) std::abort();
  // Free of symbolic links, so it matches the path that a process in it gets as its working
  // directory.
  path_ = fs::canonical(name);
}

ScratchDirectory::~ScratchDirectory() {
  // Errors are dropped, because an exception that leaves a destructor ends the process.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void write_host_file(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_host_file(const fs::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void write_host_script(const fs::path& path, std::string_view commands) {
  // The script sets its own PATH, so it finds its tools even when the caller's is restricted.
  write_host_file(path, "#!/bin/sh\nPATH=/usr/bin:/bin\n" + std::string(commands) + '\n');
  fs::permissions(path, fs::perms::owner_all);
}

}  // namespace orvalto
