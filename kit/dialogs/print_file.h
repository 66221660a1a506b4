// Listings. One routine writes a result, whether it goes to the screen, the printer or a text file:
//
//   if (!open_listing(printing ? Listing::Print : Listing::Show)) return;
//   PrintFile.write_line_in(Colour::Red, " ROOTS:");
//   PrintFile.write_line("   N(", k, ")=", format_number(x));
//   PrintFile.close_and_wait();
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colour.h"
#include "platform/text.h"

namespace orvalto {

// With paging, a listing on the screen stops with press_any_key whenever the window is full, so
// that nothing scrolls away unseen.
enum class Paging : bool { No, Yes };

enum class PrintTarget : std::uint8_t { Screen, Printer, TextFile };

// On the screen it writes at the cursor in the current colours, so questions and inputs may come
// in between. For the printer and a text file it collects the text until it is closed.
class ListingWriter {
 public:
  // Starts a listing; one that was never closed is dropped. A text file is CurrentFileName.
  void open(PrintTarget target, Paging paging = Paging::Yes);
  bool on_screen() const { return target_ == PrintTarget::Screen; }

  // '\n' is a line end.
  void write_characters(std::string_view text);

  template <TextPiece... Pieces>
  void write_text(const Pieces&... pieces) {
    write_characters(concat(pieces...));
  }
  template <TextPiece... Pieces>
  void write_line(const Pieces&... pieces) {
    write_characters(concat(pieces..., '\n'));
  }

  // The same in another colour, which only the screen shows; the current colour stays.
  template <TextPiece... Pieces>
  void write_in(Colour colour, const Pieces&... pieces) {
    write_coloured(colour, concat(pieces...));
  }
  template <TextPiece... Pieces>
  void write_line_in(Colour colour, const Pieces&... pieces) {
    write_coloured(colour, concat(pieces..., '\n'));
  }

  // Where the next character goes, from 1.
  int column() const;
  // Fills the line with blanks up to this column. What is written is never overwritten: when the
  // line is longer already, the text goes on where it is.
  void go_to_column(int column);

  // With paging, and at the start of a line: begins a new page unless so many rows are still free.
  // For a block that belongs together, or a question that is written past this writer.
  void keep_together(int rows);
  // Whether a page was left with ESC. The writer goes on regardless; a long table may stop.
  bool escaped() const { return escaped_; }

  // Prints the listing or writes its file. A failure is told to the user, is left in FileResult and
  // gives false. From then on the writer writes to the screen, without paging.
  bool close();
  // The same, and press_any_key when the listing was on the screen.
  bool close_and_wait();

 private:
  void write_coloured(Colour colour, std::string_view text);
  void write_paged(std::string_view text);

  PrintTarget target_ = PrintTarget::Screen;
  Paging paging_ = Paging::No;
  bool escaped_ = false;
  std::string path_;
  std::string collected_;
};

inline ListingWriter PrintFile;

// Asks whether to write a text file or to print, opens PrintFile, and leaves the window cleared.
// False when the user cancelled, the file is unusable or the printer is not ready: PrintFile is
// then open on the screen, and the caller either lists there or gives up (no close is needed).
bool choose_print_target(Paging paging = Paging::Yes);

enum class Listing : bool { Show, Print };

// Show: opens PrintFile on the screen, which stays as it is; always true.
// Print: choose_print_target.
bool open_listing(Listing listing, Paging paging = Paging::Yes);

}  // namespace orvalto
