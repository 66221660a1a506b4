/*
 * Asks for a directory and shows its entries on the screen, each with its time of change, size and
 * name. list_directory reads the name and the entries and reports errors; list_entries then writes
 * the lines until the end or an escape.
 */
#include <utility>
#include <vector>

#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "platform/files.h"

namespace orvalto {
namespace {

constexpr int SIZE_END_COLUMN = 32;

void list_entry(ListingWriter& listing, const DirectoryEntry& entry) {
  const std::string size = entry.is_directory ? "<DIR>" : concat(entry.size);
  listing.write_text(' ', entry.modified);
  // Sizes are aligned at their right end: "<DIR>" starts at column 27, a size of four digits at
  // 28.
  listing.go_to_column(SIZE_END_COLUMN - static_cast<int>(size.size()));
  listing.write_line(size, "  ", entry.name);
}

void list_entries(std::string_view directory, const std::vector<DirectoryEntry>& entries) {
  ListingWriter listing;
  listing.open(PrintTarget::Screen);
  listing.write_line();
  listing.write_line(" Directory of ", directory);
  listing.write_line();
  for (const DirectoryEntry& entry : entries) {
    listing.keep_together(1);
    // An escape ends the listing at once and skips close_and_wait.
    if (listing.escaped()) return;
    list_entry(listing, entry);
  }
  listing.close_and_wait();
}

}  // namespace

void list_directory() {
  write_line();
  write_text(" Full name of directory (only ENTER for the actual): ");
  const std::string name = input_line();
  clear_window();
  // Only the listing is given up, not the dialog that offered it.
  if (std::exchange(AbortFlag, false)) return;
  // Set after the abort test, so a cancelled input keeps the former name.
  CurrentFileName = name;
  std::vector<DirectoryEntry> entries;
  switch (read_directory(name, entries)) {
    // An empty name is passed on as typed, but the heading shows the current directory in its
    // place.
    case FileError::None: list_entries(name.empty() ? get_current_dir() : name, entries); break;
    case FileError::NotFound: show_error_and_wait(" Directory not found!"); break;
    default: show_error_and_wait(" The directory cannot be read!"); break;
  }
}

}  // namespace orvalto
