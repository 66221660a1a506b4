// Between the paths that the user sees and those of the host.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalto {

// A host name as it stands in a path, and back. Every name survives the round trip.
std::string shown_name(std::string_view host_name);
std::string host_name(std::string_view shown_name);

// The form in which shown names are compared without regard to case.
std::string folded_name(std::string_view shown_name);

// Every name in a host directory, in no order; nothing when it cannot be read.
std::optional<std::vector<std::string>> host_names_in(const std::filesystem::path& directory);

// A place on a drive, which need not exist. It cannot lie above the drive's root.
struct Location {
  char drive = 'C';
  std::vector<std::string> host_names;

  std::filesystem::path on_host() const;
  std::string shown() const;
};

// Nothing for a drive that does not exist.
std::optional<std::filesystem::path> drive_root(char letter);

// Where a path leads from the current directories, with the names that exist spelt as the host
// spells them. Nothing for a drive that does not exist or a name that no file can have.
std::optional<Location> locate(std::string_view path);

Location current_location();
void set_current_location(const Location& location);

// Empty for a program without a host.
std::filesystem::path host_exchange_file();

}  // namespace orvalto
