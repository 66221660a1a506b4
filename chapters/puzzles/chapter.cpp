#include "chapters/puzzles/chapter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "chapters/puzzles/construction.h"
#include "chapters/puzzles/file.h"
#include "chapters/puzzles/input.h"
#include "chapters/puzzles/report.h"
#include "chapters/puzzles/search_dialog.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/pulldown.h"
#include "kit/screen/screen.h"

namespace orvalto {
namespace puzzles {
namespace {

// In the order of MENU_ITEMS.
enum class Item : std::uint8_t {
  Quit = 1,
  Construct,
  Input,
  Load,
  Save,
  Print,
  ShowSolution,
  FindAll,
};

constexpr std::array<MenuItem, 8> MENU_ITEMS{{
    {" Quit ", 2, 2},
    {" Construct new puzzle ", 2, 4},
    {" Input of a puzzle    ", 2, 6},
    {" Load a puzzle        ", 2, 8},
    {" Save this puzzle     ", 2, 10},
    {" Print this puzzle    ", 2, 12},
    {" Show a solution      ", 2, 14},
    {" Find all solutions   ", 2, 16},
}};

// A new puzzle that would begin further down gets a new page.
constexpr int LAST_PUZZLE_ROW = 21;

// Offers the items up to `last`. Afterwards the page and its cursor are as they were, so the
// chapter writes down the page like on a roll of paper.
Item puzzle_menu(Item last) {
  const int count = static_cast<int>(last);
  const int row = cursor_row();
  const TextScreen page = save_text_screen();
  hide_cursor();
  open_window_box(50, 4, 75, 2 * count + 6, Framed::Yes, Colour::Yellow);
  const int chosen = select_pulldown_item(std::span(MENU_ITEMS).first(count),
                                          static_cast<int>(Item::Construct), MenuLayout::Columns);
  set_full_text_window();
  restore_text_screen(page);
  goto_cell(1, row);
  return static_cast<Item>(chosen);
}

// Writes a puzzle's text below an empty line.
void show_puzzle(std::string_view text) {
  write_text('\n', text);
}

void show_and_solve(const Puzzle& puzzle) {
  open_page();
  show_puzzle(letters_text(puzzle));
  find_all_solutions(puzzle, FirstNotice::Blinking);
}

// Over the puzzle's letters, unless printing has cleared them away.
void show_solution(const SolvedPuzzle& solved) {
  if (cursor_row() > PUZZLE_ROWS + 1) goto_cell(1, cursor_row() - PUZZLE_ROWS - 1);
  show_puzzle(letters_and_numbers_text(solved));
}

void print_puzzle(const SolvedPuzzle& solved) {
  open_page();
  set_cursor_shape(CursorShape::Underline);
  const bool ready = choose_print_target();
  open_page();
  if (!ready) return show_solution(solved);
  PrintFile.write_line(letters_and_numbers_text(solved));
  PrintFile.close();
}

// The items that need a puzzle's numbers exist only here, where those are known. Returns the first
// choice that is about something else, or nothing after the search.
std::optional<Item> present_new_puzzle(const SolvedPuzzle& solved) {
  if (cursor_row() >= LAST_PUZZLE_ROW) open_page();
  show_puzzle(letters_text(solved.puzzle));
  for (;;) {
    switch (const Item item = puzzle_menu(Item::FindAll)) {
      case Item::Print: print_puzzle(solved); break;
      case Item::ShowSolution: show_solution(solved); break;
      case Item::FindAll: show_and_solve(solved.puzzle); return std::nullopt;
      default: return item;
    }
  }
}

void type_and_solve(std::optional<Puzzle>& current) {
  show_puzzle_standard();
  set_cursor_shape(CursorShape::Underline);
  const std::optional<Puzzle> typed = input_puzzle();
  hide_cursor();
  if (!typed) return open_page();
  current = typed;
  find_all_solutions(*typed, FirstNotice::ThankYou);
}

// False after a wrong file, which ends the chapter.
bool load_and_solve(std::optional<Puzzle>& current) {
  const std::optional<std::string> bytes = load_file_dialog(PUZZLE_EXTENSION);
  hide_cursor();
  open_page();
  if (!bytes) return true;
  const std::optional<Puzzle> loaded = decode(*bytes);
  if (!loaded) {
    show_error_and_wait(" Wrong file!");
    return false;
  }
  current = loaded;
  show_and_solve(*loaded);
  return true;
}

void save_puzzle(const std::optional<Puzzle>& current) {
  if (current) save_file_dialog(PUZZLE_EXTENSION, encode(*current));
  open_page();
  if (!current) write_line_in(Colour::Red, "\n There is no puzzle to save!");
}

// Does what the item says and returns the next choice.
Item serve(Item item, std::optional<Puzzle>& current) {
  if (item == Item::Construct) {
    const SolvedPuzzle solved = construct_puzzle();
    current = solved.puzzle;
    if (const auto next = present_new_puzzle(solved)) return *next;
  } else if (item == Item::Input) {
    type_and_solve(current);
  } else if (item == Item::Load) {
    if (!load_and_solve(current)) return Item::Quit;
  } else {
    save_puzzle(current);
  }
  return puzzle_menu(Item::Save);
}

}  // namespace
}  // namespace puzzles

void run_number_puzzles() {
  using puzzles::Item;
  // The puzzle that "Save" writes; it outlasts the visit.
  static std::optional<puzzles::Puzzle> current;
  const HiddenCursor hidden;
  puzzles::show_puzzle_standard();
  for (Item item = puzzles::puzzle_menu(Item::Load); item != Item::Quit;) {
    item = puzzles::serve(item, current);
  }
  open_page();
}

}  // namespace orvalto
