/*
 * Holds the menus, yes/no questions and listing frame that the linear chapters share. The menus
 * draw in a temporary text window and give the whole screen back afterwards, so callers can go on
 * writing in screen coordinates. The parameter functions change the set of parameters in use,
 * which is shared state outside this code.
 */
#include "chapters/linalg/problem_dialogs.h"

#include <vector>

namespace orvalto::linalg {
namespace {

// The items are placed in the text window, which the menu fills.
int select_in_window(std::span<const MenuItem> items, int start, MenuLayout layout) {
  const HiddenCursor hidden;
  set_text_colours(Colour::Black, Colour::Yellow, Clear::Yes);
  const int choice = select_menu_item(items, start, layout);
  // The colours are reset and the window cleared while it is still the small one, so that only the
  // area of the menu is wiped.
  set_text_colours(Colour::Blue, Colour::White, Clear::Yes);
  set_full_text_window();
  return choice;
}

}  // namespace

void repeat_result_menu(const std::function<void(ResultAction)>& carry_out) {
  for (ResultAction action = result_actions_menu(); action != ResultAction::Quit;
       action = result_actions_menu()) {
    carry_out(action);
  }
}

int select_problem_source(std::span<const std::string_view> captions, int left, int right,
                          int start) {
  constexpr int TOP = 2;
  std::vector<MenuItem> items;
  int row = 0;
  // Four captions get the rows 2, 4, 6 and 8; row then holds the last of them and sets the height
  // of the window.
  for (const std::string_view caption : captions) items.push_back({caption, 2, row += 2});
  open_page();
  set_text_window(left, TOP, right, TOP + row);
  const int choice = select_in_window(items, start, MenuLayout::Columns);
  open_page();
  return choice;
}

int select_at_cursor(std::span<const MenuItem> items, int width, int start) {
  // A menu that would reach the right edge goes to the next line.
  if (cursor_column() + width > TEXT_COLUMNS) write_text("\n ");
  // The cell is noted after the possible line break and before the window changes, since the
  // cursor has to return there.
  const int column = cursor_column();
  const int row = cursor_row();
  set_text_window(column, row, column + width - 1, row);
  const int choice = select_in_window(items, start, MenuLayout::Lines);
  goto_cell(column, row);
  return choice;
}

void adopt_parameters(ParameterSet used, ParameterSet known) {
  set_used_parameters(used);
  // With p and q used and p known, only q is asked for.
  ask_parameters(used.without(known));
}

void ask_changed_parameters() {
  write_text("\n Actual:    ", parameter_text("p= ", "q= ", "   "));
  change_parameters({.lead = "\n New:       "}, OnEscape::AskAgain);
}

bool ask_whether(std::string_view question, Colour colour) {
  write_in(colour, question);
  const bool yes = read_yes();
  write_text('\r');
  clear_to_line_end();
  return yes;
}

void refuse_long_expressions() {
  show_error_and_wait(" Expressions too long!");
}

void write_listing(Listing listing, const std::function<void()>& list) {
  open_page();
  // If the target did not open, list is not called and there is nothing to close.
  if (!open_listing(listing)) return;
  list();
  PrintFile.close();
}

}  // namespace orvalto::linalg
