#include <optional>
#include <vector>

#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"
#include "platform/files.h"

namespace orvalto {
namespace {

constexpr int SIZE_END_COLUMN = 32;

// Blanks the cell before the cursor, which may be the last of the row above, and goes there.
void rub_out_character() {
  const bool wrapped = cursor_column() == 1;
  goto_cell(wrapped ? text_window_columns() : cursor_column() - 1,
            wrapped ? cursor_row() - 1 : cursor_row());
  clear_to_line_end();
}

// A line typed at the cursor; nothing after ESC.
std::optional<std::string> read_plain_line() {
  std::string line;
  for (char key = read_key_code(); key != Key::Enter; key = read_key_code()) {
    if (key == Key::Escape) return std::nullopt;
    if (key == Key::Backspace && !line.empty()) {
      line.pop_back();
      rub_out_character();
    } else if (key >= ' ' && line.size() < MAX_TEXT_LENGTH) {
      line += key;
      write_text(key);
    }
  }
  return line;
}

void list_entry(ListingWriter& listing, const DirectoryEntry& entry) {
  const std::string size = entry.is_directory ? "<DIR>" : concat(entry.size);
  listing.write_text(' ', entry.modified);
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
    if (listing.escaped()) return;
    list_entry(listing, entry);
  }
  listing.close_and_wait();
}

}  // namespace

void list_directory() {
  write_line();
  write_text(" Full name of directory (only ENTER for the actual): ");
  const std::optional<std::string> name = read_plain_line();
  clear_window();
  if (!name) return;
  CurrentFileName = *name;
  std::vector<DirectoryEntry> entries;
  switch (read_directory(*name, entries)) {
    case FileError::None: list_entries(name->empty() ? get_current_dir() : *name, entries); break;
    case FileError::NotFound: show_error_and_wait(" Directory not found!"); break;
    default: show_error_and_wait(" The directory cannot be read!"); break;
  }
}

}  // namespace orvalto
