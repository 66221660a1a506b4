#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvalto {

// A new, empty directory that is removed with all that is in it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Plain access to the host's files, apart from the code under test. Writing makes the directories
// on the way; a missing file reads as empty.
void write_host_file(const std::filesystem::path& path, std::string_view bytes);
std::string read_host_file(const std::filesystem::path& path);
void write_host_script(const std::filesystem::path& path, std::string_view commands);

}  // namespace orvalto
