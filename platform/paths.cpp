/*
 * Translates names between UTF-8 on the host and the code page the user sees, and resolves typed
 * paths. A path is worked through one name at a time: each is decoded, matched without regard to
 * case against the directory reached so far, and added to a Location. The current drive and the
 * directory of each drive are held in one static object, which locate reads and
 * set_current_location changes; the working directory of the process is only its starting value.
 */
#include "platform/paths.h"

#include <dirent.h>

#include <cstdlib>
#include <map>

#include "platform/display.h"
#include "platform/text.h"

namespace orvalto {
namespace {

namespace fs = std::filesystem;

constexpr char ESCAPE = '?';
constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
// Someone who types a directory on this system may well use its own separator.
constexpr std::string_view SEPARATORS = "\\/";

// Each drive keeps its own directory when another becomes current. A drive without an entry stands
// at its root, since operator[] then makes an empty list.
struct CurrentDirectories {
  char drive = 'C';
  std::map<char, std::vector<std::string>> of_drive;
};

CurrentDirectories& current() {
  static CurrentDirectories directories = [] {
    CurrentDirectories start;
    std::error_code ignored;
    // Drive C is the host's root, so the names below "/" carry over as they are. If the working
    // directory cannot be found, the path is empty and C starts at its root.
    for (const fs::path& name : fs::current_path(ignored).relative_path()) {
      start.of_drive['C'].push_back(name);
    }
    return start;
  }();
  return directories;
}

// Of several names that differ in case only, the first in byte order is taken.
std::string matching_name(const fs::path& directory, const std::string& name) {
  std::error_code ignored;
  // An exact match wins over names that differ in case. Taking the status of the link itself lets
  // a dangling link count as existing.
  if (fs::exists(fs::symlink_status(directory / name, ignored))) return name;
  const std::string wanted = folded_name(shown_name(name));
  std::optional<std::string> match;
  for (const std::string& candidate :
       host_names_in(directory).value_or(std::vector<std::string>{})) {
    if (folded_name(shown_name(candidate)) == wanted && (!match || candidate < *match)) {
      match = candidate;
    }
  }
  // A name that matches nothing keeps its typed spelling, so a path to a file yet to be created
  // can be located too.
  return match.value_or(name);
}

bool step_into(Location& location, std::string_view shown) {
  const std::string name = host_name(shown);
  // Checked after decoding, because "?2F" and "?00" only now turn into a slash and a NUL.
  if (contains(name, '/') || contains(name, '\0')) return false;
  if (name == "..") {
    // At the root ".." stays there.
    if (!location.host_names.empty()) location.host_names.pop_back();
  } else if (!name.empty() && name != ".") {
    location.host_names.push_back(matching_name(location.on_host(), name));
  }
  return true;
}

}  // namespace

std::string shown_name(std::string_view host_name) {
  std::string shown;
  for (std::string_view rest = host_name; !rest.empty();) {
    const std::string_view from = rest;
    const std::optional<char> byte = to_code_page(take_utf8_character(rest));
    const std::string_view bytes = from.substr(0, from.size() - rest.size());
    // A character is shown plainly only if it turns back into the very same bytes; that is what
    // lets a name survive the round trip. "?" must be escaped, as "?3F", because it starts an
    // escape, and "\" and ":" because they have a meaning in paths.
    if (byte && *byte >= ' ' && !is_one_of(*byte, "?\\:") && to_utf8({&*byte, 1}) == bytes) {
      shown += *byte;
      continue;
    }
    for (const char c : bytes) shown += {ESCAPE, HEX_DIGITS[c / 16], HEX_DIGITS[c % 16]};
  }
  return shown;
}

std::string host_name(std::string_view shown_name) {
  std::string name;
  for (std::string_view rest = shown_name; !rest.empty();) {
    // A "?" without two capital hexadecimal digits after it stands for itself.
    if (rest.size() >= 3 && rest[0] == ESCAPE && is_one_of(rest[1], HEX_DIGITS) &&
        is_one_of(rest[2], HEX_DIGITS)) {
      name += static_cast<char>(HEX_DIGITS.find(rest[1]) * 16 + HEX_DIGITS.find(rest[2]));
      rest.remove_prefix(3);
    } else {
      name += to_utf8(rest.substr(0, 1));
      rest.remove_prefix(1);
    }
  }
  return name;
}

std::string folded_name(std::string_view shown_name) {
  constexpr std::string_view CAPITALS = "ÇÜÉÄÅÆÖÑ"_cp;
  constexpr std::string_view SMALL = "çüéäåæöñ"_cp;
  std::string folded = lower_case(shown_name);
  for (char& c : folded) {
    // The two tables go by position: a new letter needs its partner at the same place in the
    // other.
    if (is_one_of(c, CAPITALS)) c = SMALL[CAPITALS.find(c)];
  }
  return folded;
}

std::optional<std::vector<std::string>> host_names_in(const fs::path& directory) {
  DIR* stream = opendir(directory.c_str());
  if (stream == nullptr) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(stream)) names.emplace_back(entry->d_name);
  closedir(stream);
  return names;
}

fs::path Location::on_host() const {
  fs::path path = drive_root(drive).value_or("/");
  for (const std::string& name : host_names) path /= name;
  return path;
}

std::string Location::shown() const {
  std::string path = {drive, ':'};
  for (const std::string& name : host_names) path += '\\' + shown_name(name);
  return host_names.empty() ? path + '\\' : path;
}

std::optional<fs::path> drive_root(char letter) {
  if (upper_case_letter(letter) == 'C') return "/";
  const char* home = std::getenv("HOME");
  std::error_code ignored;
  if (upper_case_letter(letter) == 'H' && home != nullptr && fs::is_directory(home, ignored)) {
    return home;
  }
  return std::nullopt;
}

std::optional<Location> locate(std::string_view path) {
  Location location{.drive = current().drive};
  if (path.size() >= 2 && path[1] == ':') {
    location.drive = upper_case_letter(path[0]);
    path.remove_prefix(2);
  }
  if (!drive_root(location.drive)) return std::nullopt;
  if (path.empty() || !is_one_of(path[0], SEPARATORS)) {
    location.host_names = current().of_drive[location.drive];
  }
  while (!path.empty()) {
    const std::size_t end = std::min(path.find_first_of(SEPARATORS), path.size());
    if (!step_into(location, path.substr(0, end))) return std::nullopt;
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return location;
}

Location current_location() {
  return {current().drive, current().of_drive[current().drive]};
}

void set_current_location(const Location& location) {
  // Neither checks that the directory exists nor moves the process itself.
  current().drive = location.drive;
  current().of_drive[location.drive] = location.host_names;
}

fs::path host_exchange_file() {
  const fs::path directory = display().private_directory.data();
  return directory.empty() ? directory : directory / "orvx";
}

}  // namespace orvalto
