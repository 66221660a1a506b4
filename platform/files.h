// Files, named as the user sees them: `C:\home\me\f.fkt`. Drive C: is the host's root and H: the
// home directory. A path without a drive or a leading backslash starts in the current directory.
// Names are the host's own and are matched without regard to case, an exact match first. A byte of
// a name that has no place in such a path stands as '?' and two hexadecimal digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvalto {

// Not a file of drive C: but one in a directory that is private to this run.
inline constexpr std::string_view EXCHANGE_FILE = "C:\\orvx";

enum class FileError : std::uint8_t { None, NotFound, AccessDenied, TooLarge, Failed };

// No file of the system comes near this size; a larger one is not read.
inline constexpr std::size_t MAX_FILE_SIZE = 4 << 20;

// Reads a whole regular file.
[[nodiscard]] FileError read_file(std::string_view path, std::string& bytes);
// Reads a file that is shipped with the programs; a copy in the current directory wins.
[[nodiscard]] FileError read_data_file(std::string_view name, std::string& bytes);

// Writes a whole file. An old file is replaced only by a completely written new one.
[[nodiscard]] FileError write_file(std::string_view path, std::string_view bytes);
// Whether write_file may be expected to work; nothing is changed.
[[nodiscard]] FileError check_writable(std::string_view path);

// True for a regular file, readable or not; false for a directory and for the empty path.
bool file_exists(std::string_view path);
void delete_file(std::string_view path);

// `C:\home\me`; a root ends in its backslash.
std::string get_current_dir();
// Every drive keeps its own current directory; "H:" alone selects that drive. False, with nothing
// changed, when the directory does not exist or cannot be read.
[[nodiscard]] bool change_directory(std::string_view path);
bool drive_exists(char letter);

struct DirectoryEntry {
  std::string name;
  bool is_directory = false;
  std::uint64_t size = 0;
  std::string modified;  // "2026-12-26 17:31", local time
};

// The directories and regular files in a directory (the current one for an empty path), sorted by
// name without regard to case. "." and ".." come first, except in a root; other names that begin
// with a point are left out.
[[nodiscard]] FileError read_directory(std::string_view path, std::vector<DirectoryEntry>& entries);

}  // namespace orvalto
