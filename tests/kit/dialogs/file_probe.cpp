// A stand-in for a chapter: each key runs one of the file dialogs and tells how it ended.
#include <array>

#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/point_file.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"
#include "platform/files.h"
#include "platform/process.h"

namespace orvalto {
namespace {

void load() {
  if (const auto bytes = load_file_dialog("fkt")) write_line("loaded [", *bytes, ']');
}

// The name is settled before the pause and the file written after it, which gives a journey time
// to spoil the target in between.
void save_later() {
  if (!choose_save_file("fkt")) return;
  write_line("computing");
  wait_key_or_click();
  write_chosen_file("late;");
}

void load_points() {
  auto points = load_points_dialog();
  if (!points) return;
  // Cuts the vector itself down to 2 points, so the size written next is what was kept.
  confirm_loaded_points(*points, 2);
  write_line("kept ", points->size());
}

void list_roots() {
  open_listing(Listing::Print);
  PrintFile.write_line_in(Colour::Red, " ROOTS:");
  PrintFile.write_text(" x=√π"_cp);
  PrintFile.go_to_column(12);
  PrintFile.write_line("y=", 0);
  // Goes to the screen and not into the listing. The pause holds the listing open, so that a
  // journey can interfere before close().
  write_line("listed");
  wait_key_or_click();
  PrintFile.close();
}

// Lines of one, two and three rows, and empty ones.
void list_long_table() {
  clear_window();
  open_listing(Listing::Show);
  for (int i = 1; i <= 40; ++i) {
    // i % 3 is taken first, so the dashes number 0, 85 or 170: row 4 has 85, row 5 has 170 and row
    // 6 none. The marks at both ends let a test see whether a row is whole.
    PrintFile.write_line('<', i, '>', std::string(i % 3 * 85, '-'), '[', i, ']');
    if (i % 4 == 0) PrintFile.write_line();
  }
  PrintFile.close_and_wait();
}

void run_dialog(char key) {
  switch (key) {
    case 'l': load(); break;
    case 's': save_file_dialog("fkt", "x;sin(x);"); break;
    case 'w': save_later(); break;
    case 'p': load_points(); break;
    case 'r': list_roots(); break;
    case 't': list_long_table(); break;
    case 'd': list_directory(); break;
    case 'x':
      write_line(write_file(EXCHANGE_FILE, "a.fkt") == FileError::None ? "stale" : "");
      break;
    default: clear_window(); break;
  }
}

}  // namespace
}  // namespace orvalto

int main(int argc, char** argv) {
  using namespace orvalto;
  // In the order of FileResult's values, which serve as the index; a new status needs its name at
  // the same place, and at() throws for a value beyond the list.
  constexpr std::array STATUS_NAMES{"Ready", "Cancelled", "ReadFailed", "WriteFailed",
                                    "PrinterNotReady"};
  start_runtime(argc, argv);
  open_page();
  while (true) {
    write_text("in ", get_current_dir(), "> ");
    run_dialog(read_key_code());
    // Written after any key, so a dialog that leaves FileResult alone shows the status of an
    // earlier one.
    write_line(STATUS_NAMES.at(static_cast<std::size_t>(FileResult)));
  }
}
