/*
 * Runs the key loop that edits one formula line and redraws it after each key. EditedLine holds
 * the text and changes it, while LineOnScreen only maps positions in the text to cells of the
 * window. The caller's string is read at the start and written once, after the last key.
 */
#include "engine/formula/line_editor.h"

#include <algorithm>
#include <array>

#include "engine/formula/edited_line.h"
#include "kit/screen/keys.h"
#include "platform/console.h"

namespace orvalto {
namespace {

constexpr auto HELP_LINES = std::to_array<std::string_view>({
    " You can use the constant Pi and any combinations",
    " of the following 19 functions:",
    "            sin     cos     tan     cot",
    "            arcsin  arccos  arctan  arccot",
    "            sinh    cosh    tanh    coth",
    "            exp     ln      sqrt    abs    sgn   x^ (power)   bo    ent",
    "",
    " ent(x) is the largest integer <= x,",
    " bo is a Boolean function",
    " (Value: 0 or 1,  Variable: a proposition (equality or inequality)",
    "                  Example: x^p*bo(x<2.1)+sin(pi*x)*bo(x>=1,5)",
    " Capital letters are also allowed!",
});

// The cells of the text window that a text takes, from where the cursor stood at first.
class LineOnScreen {
 public:
  void show(const EditedLine& line) {
    const std::string& text = line.text();
    const int length = static_cast<int>(text.size());
    // One cell more than the cursor needs, so that the row below is there before it is reached.
    scroll_into_view(length + 1);
    // Blanks go on to the end of the row that holds the cell behind the text, or to the old length
    // if that is further, so a shortened text leaves nothing behind. With 80 columns, a start in
    // column 1 and 5 characters, column_of(5) is 6 and row_end is 80.
    const int row_end = length + columns_ - column_of(length) + 1;
    for (int i = 0; i < std::max(row_end, length_); ++i) {
      put_character(column_of(i), row_of(i), i < length ? text[i] : ' ');
    }
    length_ = length;
    go_to(static_cast<int>(line.cursor()));
  }

  void go_to_next_line() const {
    // Starts from the last character, not the cell behind it: a text that just fills its row has
    // that cell in the next row, and the line break would then skip a row.
    go_to(std::max(length_ - 1, 0));
    write_line();
  }

 private:
  int column_of(int position) const { return (start_column_ - 1 + position) % columns_ + 1; }
  int row_of(int position) const { return start_row_ + (start_column_ - 1 + position) / columns_; }
  void go_to(int position) const { goto_cell(column_of(position), row_of(position)); }

  void scroll_into_view(int position) {
    // Each line break in the bottom row moves the contents up by one, so the remembered start row
    // goes up with them.
    for (; row_of(position) > text_window_rows(); --start_row_) {
      goto_cell(1, text_window_rows());
      write_line();
    }
  }

  int columns_ = text_window_columns();
  int start_column_ = cursor_column();
  int start_row_ = cursor_row();
  int length_ = 0;
};

void edit_line(std::string& text, Dialect dialect) {
  EditedLine line(text, dialect, text_window_columns());
  // Takes the cursor's place when constructed, so nothing may move the cursor before this.
  LineOnScreen screen;
  screen.show(line);
  for (char key = read_key_code(); key != Key::Enter && key != Key::Escape; key = read_key_code()) {
    line.press(key);
    screen.show(line);
  }
  line.finish();
  screen.show(line);
  screen.go_to_next_line();
  text = line.text();
}

}  // namespace

void edit_formula_line(std::string& text) {
  edit_line(text, Dialect::Real);
}

void edit_complex_formula_line(std::string& text) {
  edit_line(text, Dialect::Complex);
}

void show_formula_help() {
  write_line();
  set_text_colour(Colour::Red);
  write_line(" REFERENCES:");
  set_text_colour(Colour::Blue);
  for (const std::string_view line : HELP_LINES) write_line(line);
}

}  // namespace orvalto
