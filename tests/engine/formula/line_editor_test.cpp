/*
 * Queues keystrokes, runs a formula line editor on them, and checks the returned text, the screen
 * rows and the cursor. edit_in_row clears the window before it edits, and row_text and the cursor
 * calls read the same shared screen afterwards, so the order of edit and check matters.
 */
#include "engine/formula/line_editor.h"

#include <gtest/gtest.h>

#include "platform/display.h"

namespace orvalto {
namespace {

using Editor = void (*)(std::string&);

// Edits `text` behind a prompt in the given row; the keys are waiting when the editor starts.
std::string edit_in_row(int row, std::string text, std::string_view keys,
                        Editor editor = edit_formula_line) {
  set_full_text_window();
  clear_window();
  goto_cell(1, row);
  write_text(" y= ");
  for (const char key : keys) display().keys.push({key});
  editor(text);
  return text;
}

std::string row_text(int row) {
  const TextScreen screen = save_text_screen();
  std::string text;
  // The blank that starts the prompt is trimmed too, so expected rows begin with "y=".
  for (const TextCell& cell : screen[row - 1]) text += cell.character;
  return std::string(trimmed(text));
}

TEST(LineEditor, EscapeKeepsTheEditsAndGoesToTheNextLine) {
  EXPECT_EQ(edit_in_row(3, "2", concat("sq", RAW_ESCAPE)), "2*s*q");
  EXPECT_EQ(row_text(3), "y= 2*s*q");
  EXPECT_EQ(cursor_column(), 1);
  EXPECT_EQ(cursor_row(), 4);
}

TEST(LineEditor, TheExampleOfTheHelpGoesInAsItIsWritten) {
  const std::string example = "x^p*bo(x<2.1)+sin(pi*x)*bo(x>=1,5)";
  const std::string shown = "x^p*bo(x<2.1)+sin(π*x)*bo(x>=1,5)"_cp;
  for (const Editor editor : {edit_formula_line, edit_complex_formula_line}) {
    EXPECT_EQ(edit_in_row(5, "", example + "\r", editor), shown);
    EXPECT_EQ(row_text(5), "y= " + shown);
  }
}

TEST(LineEditor, WrapsAndScrollsAtTheBottom) {
  const std::string up{EXTENDED_KEY, static_cast<char>(ScanCode::Up)};
  // The prompt takes 4 of 80 columns, so the 160 digits fill 76, 80 and 4. Up goes back 80 digits,
  // behind the fourth 1 of the second row. Two wraps and the final Enter scroll the first row from
  // 25 up to 22.
  edit_in_row(25, std::string(100, '1'), concat(std::string(60, '2'), up, "+\r"));
  EXPECT_EQ(row_text(22), "y= " + std::string(76, '1'));
  EXPECT_EQ(row_text(23), "1111+" + std::string(20, '1') + std::string(55, '2'));
  EXPECT_EQ(row_text(24), "22222");
  EXPECT_EQ(cursor_row(), 25);
}

TEST(LineEditor, AShrinkingTextLeavesNothingBehind) {
  // Two of the 78 digits stand in row 2 at first, and the deletions must blank them there.
  edit_in_row(1, std::string(78, '1'), "\b\b\b\r");
  EXPECT_EQ(row_text(1), "y= " + std::string(75, '1'));
  EXPECT_EQ(row_text(2), "");
  EXPECT_EQ(cursor_row(), 2);
}

}  // namespace
}  // namespace orvalto
