/*
 * Sends a listing straight to the screen, or collects it and delivers it to the printer or a text
 * file when it is closed. choose_print_target and open_listing open PrintFile, the writing methods
 * pass through write_characters, and target_ decides there which way the text goes. Paging applies
 * to the screen alone. A delivery that fails is told to the user and left in FileResult.
 */
#include "kit/dialogs/print_file.h"

#include <utility>

#include "kit/dialogs/file_dialogs.h"
#include "kit/screen/screen.h"
#include "platform/printer.h"

namespace orvalto {
namespace {

std::string with_cr_lf(std::string_view text) {
  std::string result;
  for (const char character : text) {
    if (character == '\n') result += '\r';
    result += character;
  }
  return result;
}

// The last row of the window is kept free for "PRESS ANY KEY".
int free_rows() {
  // The cursor's own row counts and the last one does not: in a window of 25 rows, row 24 leaves 1
  // and row 25 leaves 0.
  return text_window_rows() - cursor_row();
}

bool print_listing(std::string_view text) {
  if (print_job(to_utf8(text))) return true;
  clear_window();
  show_error_and_wait(" The listing could not be printed!");
  FileResult = FileStatus::PrinterNotReady;
  return false;
}

bool prefers_text_file() {
  clear_window();
  write_line();
  write_text(" Do you prefer to save the data as a text file (y/n)? ");
  const bool yes = read_yes();
  clear_window();
  return yes;
}

bool check_printer() {
  if (printer_ready()) {
    FileResult = FileStatus::Ready;
    return true;
  }
  write_line(" The printer is not ready!");
  write_line();
  write_text(BELL);
  press_any_key();
  write_line();
  FileResult = FileStatus::PrinterNotReady;
  return false;
}

}  // namespace

void ListingWriter::open(PrintTarget target, Paging paging) {
  // Set first, because on_screen() in the next line looks at it.
  target_ = target;
  paging_ = on_screen() ? paging : Paging::No;
  escaped_ = false;
  // Kept apart from CurrentFileName, which another file dialog may change before the listing is
  // closed.
  path_ = CurrentFileName;
  collected_.clear();
}

void ListingWriter::write_characters(std::string_view text) {
  if (!on_screen()) {
    collected_ += text;
  } else if (paging_ == Paging::Yes) {
    write_paged(text);
  } else {
    orvalto::write_characters(text);
  }
}

// Goes character by character, because any of them may be the first of a new row, where
// keep_together has to decide about a pause.
void ListingWriter::write_paged(std::string_view text) {
  for (; !text.empty(); text.remove_prefix(1)) {
    if (text.front() != '\n') {
      const int length = static_cast<int>(text.substr(0, text.find('\n')).size());
      // The rows that the rest of the line fills, rounded up: with 80 columns, 80 characters need
      // 1 row and 81 need 2. The length is at least 1 here, as a line end goes the other way.
      keep_together((length - 1) / text_window_columns() + 1);
    } else if (cursor_column() == 1 && free_rows() == 0) {
      continue;  // An empty line is not worth a new page.
    }
    orvalto::write_characters(text.substr(0, 1));
  }
}

void ListingWriter::write_coloured(Colour colour, std::string_view text) {
  const Colour usual = text_colour();
  set_text_colour(colour);
  write_characters(text);
  set_text_colour(usual);
}

int ListingWriter::column() const {
  if (on_screen()) return cursor_column();
  // On the first line rfind gives npos, and adding 1 wraps it to 0, the start of the text. For
  // "ab\ncd" the line starts at 3 and the column is 5 - 3 + 1 = 3.
  const std::size_t line_start = collected_.rfind('\n') + 1;
  return static_cast<int>(collected_.size() - line_start) + 1;
}

void ListingWriter::go_to_column(int column) {
  const int gap = column - this->column();
  if (gap > 0) write_characters(std::string(gap, ' '));
}

void ListingWriter::keep_together(int rows) {
  // In the first row a new page would gain nothing, even for a block taller than the window.
  // Paging is on for the screen alone, so the cursor is the right thing to ask.
  if (paging_ == Paging::No || cursor_column() > 1 || cursor_row() == 1) return;
  if (rows <= free_rows()) return;
  // The pause is none of the caller's doing, so it leaves the caller's colour and flag alone.
  const Colour colour = text_colour();
  const bool aborted = AbortFlag;
  press_any_key();
  // Stays set over later pages until the next open, so a long table may ask at its own pace.
  if (LastKey == Key::Escape) escaped_ = true;
  AbortFlag = aborted;
  set_text_colour(colour);
}

bool ListingWriter::close() {
  // The writer is back on the screen with nothing collected before the delivery starts, so a
  // failure leaves it in the same state as a success.
  const PrintTarget target = std::exchange(target_, PrintTarget::Screen);
  const std::string text = std::exchange(collected_, {});
  paging_ = Paging::No;
  if (target == PrintTarget::Screen) return true;
  if (target == PrintTarget::Printer) return print_listing(text);
  // write_chosen_file takes its path from CurrentFileName, so the one saved by open is put back.
  CurrentFileName = path_;
  return write_chosen_file(to_utf8(with_cr_lf(text)));
}

bool ListingWriter::close_and_wait() {
  // Has to come before close, after which on_screen() is true for every target.
  if (on_screen()) press_any_key();
  return close();
}

bool choose_print_target(Paging paging) {
  const bool to_file = prefers_text_file();
  // Either check leaves its outcome in FileResult. choose_save_file also sets CurrentFileName,
  // which open copies, so it must run before open.
  const bool ready = to_file ? choose_save_file("txt") : check_printer();
  const PrintTarget wanted = to_file ? PrintTarget::TextFile : PrintTarget::Printer;
  PrintFile.open(ready ? wanted : PrintTarget::Screen, paging);
  return ready;
}

bool open_listing(Listing listing, Paging paging) {
  if (listing == Listing::Print) return choose_print_target(paging);
  PrintFile.open(PrintTarget::Screen, paging);
  return true;
}

}  // namespace orvalto
