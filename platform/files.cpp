/*
 * Turns the user's paths into host paths and reads, replaces, deletes and lists what they name,
 * with failures of system calls translated from errno. Writing takes three steps: links are
 * followed to the real target, the target and its directory are checked, and a draft beside it is
 * filled and renamed over it. Asking whether a write may work runs the first two steps only, so
 * both apply the same rules. A path that leads nowhere becomes the empty host path, which the
 * system calls then refuse.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "platform/descriptor.h"
#include "platform/paths.h"
#include "platform/spawn.h"

namespace orvalto {
namespace {

namespace fs = std::filesystem;

FileError last_error() {
  switch (errno) {
    case ENOENT:
    case ENOTDIR: return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::AccessDenied;
    default: return FileError::Failed;
  }
}

// Empty, which names no file, when the path leads nowhere.
fs::path on_host(std::string_view path) {
  if (path == EXCHANGE_FILE) return host_exchange_file();
  const auto location = locate(path);
  return location ? location->on_host() : fs::path();
}

FileError read_host_file(const fs::path& path, std::string& bytes) {
  bytes.clear();
  // Opening a named pipe must not wait for its other end.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!file.is_open() || fstat(file.number(), &status) != 0) return last_error();
  if (!S_ISREG(status.st_mode)) return FileError::AccessDenied;
  if (static_cast<std::size_t>(status.st_size) > MAX_FILE_SIZE) return FileError::TooLarge;
  if (!file.read_all(bytes, MAX_FILE_SIZE)) return last_error();
  // The size reported by fstat can be too small, for instance when the file grows meanwhile, so
  // the bytes really read are measured again.
  return bytes.size() > MAX_FILE_SIZE ? FileError::TooLarge : FileError::None;
}

// Saving through a symbolic link changes the file that it points to and keeps the link, also when
// that file does not exist yet. A loop of links is left as it is; writing through it fails.
fs::path file_to_replace(std::string_view path) {
  constexpr int MAX_LINKS = 40;
  fs::path file = on_host(path);
  std::error_code error;
  for (int links = 0; links < MAX_LINKS && fs::is_symlink(fs::symlink_status(file, error));
       ++links) {
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    // A relative target counts from the link's own directory, so /a/link pointing to b/f gives
    // /a/b/f. An absolute target replaces the whole path when joined.
    file = file.parent_path() / target;
  }
  return file;
}

FileError check_replaceable(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return FileError::AccessDenied;
    if (access(path.c_str(), W_OK) != 0) return last_error();
  } else if (errno != ENOENT) {
    return last_error();
  }
  // A rename changes the directory, so that must be writable whether or not the file exists. For
  // an empty path the parent is empty as well, and the result is NotFound.
  return access(path.parent_path().c_str(), W_OK | X_OK) == 0 ? FileError::None : last_error();
}

// Those of the old file, or those that any new file would get.
mode_t permissions_for(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) return status.st_mode & ACCESSPERMS;
  // umask tells the old mask only while setting a new one, so the old one is put back at once.
  // With a mask of 022 a new file gets 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return DEFFILEMODE & ~mask;
}

// While it lives a request to end the program waits, so that no half-written file stays behind.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

enum class Durable : bool { No, Yes };

FileError replace_file(const fs::path& path, std::string_view bytes, Durable durable) {
  // Declared first and so destroyed last: signals stay held until the draft has been renamed or
  // unlinked and its descriptor closed.
  const SignalsHeld held;
  // The draft lies in the target's directory because rename cannot cross file systems; there it
  // swaps the old file for the new one in a single step.
  std::string draft = path.parent_path() / ".orvalto-XXXXXX";
  const Descriptor file(mkostemp(draft.data(), O_CLOEXEC));
  if (!file.is_open()) return last_error();
  // Some file systems know no permissions; that is no reason to give up.
  fchmod(file.number(), permissions_for(path));
  // fsync comes before the rename so that the name does not pass to bytes that a crash could still
  // lose.
  if (file.write_all(bytes) && (durable == Durable::No || fsync(file.number()) == 0) &&
      std::rename(draft.c_str(), path.c_str()) == 0) {
    return FileError::None;
  }
  // Taken before unlink, which may set errno itself.
  const FileError error = last_error();
  unlink(draft.c_str());
  return error;
}

std::string time_text(std::time_t time) {
  std::tm local{};
  std::array<char, 32> text{};
  if (localtime_r(&time, &local) == nullptr) return {};
  return {text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local)};
}

bool is_listed(std::string_view name, bool in_root) {
  return !name.starts_with('.') || (!in_root && (name == "." || name == ".."));
}

bool listed_before(const DirectoryEntry& a, const DirectoryEntry& b) {
  const auto order = [](const std::string& name) {
    // False sorts before true, so "." and ".." lead. The name itself comes last to settle the
    // order of names that differ only in case.
    return std::tuple(!name.starts_with('.'), folded_name(name), name);
  };
  return order(a.name) < order(b.name);
}

}  // namespace

FileError read_file(std::string_view path, std::string& bytes) {
  return read_host_file(on_host(path), bytes);
}

FileError read_data_file(std::string_view name, std::string& bytes) {
  // A copy here that cannot be read gives its error; the shipped file is not tried then.
  if (file_exists(name)) return read_file(name, bytes);
  return read_host_file(executable_directory() / "../share/orvalto" / host_name(name), bytes);
}

FileError write_file(std::string_view path, std::string_view bytes) {
  const fs::path target = file_to_replace(path);
  if (const FileError error = check_replaceable(target); error != FileError::None) return error;
  return replace_file(target, bytes, path == EXCHANGE_FILE ? Durable::No : Durable::Yes);
}

FileError check_writable(std::string_view path) {
  return check_replaceable(file_to_replace(path));
}

bool file_exists(std::string_view path) {
  std::error_code ignored;
  return fs::is_regular_file(on_host(path), ignored);
}

void delete_file(std::string_view path) {
  unlink(on_host(path).c_str());
}

std::string get_current_dir() {
  return current_location().shown();
}

bool change_directory(std::string_view path) {
  const auto location = locate(path);
  // The added "." makes the check fail for a regular file.
  if (!location || access((location->on_host() / ".").c_str(), R_OK | X_OK) != 0) return false;
  set_current_location(*location);
  return true;
}

bool drive_exists(char letter) {
  return drive_root(letter).has_value();
}

FileError read_directory(std::string_view path, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  const auto location = locate(path);
  if (!location) return FileError::NotFound;
  const fs::path directory = location->on_host();
  const auto names = host_names_in(directory);
  if (!names) return last_error();
  for (const std::string& name : *names) {
    struct stat status {};
    if (!is_listed(name, location->host_names.empty())) continue;
    // stat follows links, so a link to a directory is listed as a directory and a link to nothing
    // is left out.
    if (stat((directory / name).c_str(), &status) != 0) continue;
    if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) continue;
    entries.push_back({.name = shown_name(name),
                       .is_directory = S_ISDIR(status.st_mode),
                       .size = static_cast<std::uint64_t>(status.st_size),
                       .modified = time_text(status.st_mtime)});
  }
  std::sort(entries.begin(), entries.end(), listed_before);
  return FileError::None;
}

}  // namespace orvalto
