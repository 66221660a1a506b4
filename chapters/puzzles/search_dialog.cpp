#include "chapters/puzzles/search_dialog.h"

#include <optional>

#include "chapters/puzzles/report.h"
#include "chapters/puzzles/solver.h"
#include "kit/screen/screen.h"

namespace orvalto::puzzles {
namespace {

constexpr int NOTICE_COLUMN = 52;
constexpr int NOTICE_ROW = 8;

constexpr int LAST_SOLUTION_ROW = 23;

// The cursor rests at the start of the status line, where the next solution will begin.
class SolutionList {
 public:
  SolutionList(const PuzzleOperators& operators, FirstNotice notice) : operators_(operators) {
    write_line();
    if (notice == FirstNotice::Blinking) {
      show_wait_notice();
    } else {
      write_line(" THANK YOU! PLEASE WAIT!");
      goto_cell(1, cursor_row() - 1);
    }
  }

  void show_puzzle_solution(const PuzzleNumbers& numbers) {
    remove_notices();
    if (cursor_row() > LAST_SOLUTION_ROW) turn_page();
    solution_found_ = true;
    write_line_in(Colour::Red, " SOLUTION:                     ");
    write_line('\n', numbers_text(numbers, operators_));
    write_text(" I LOOK FOR FURTHER SOLUTIONS!\r");
    show_wait_notice();
  }

  void close(bool complete) {
    remove_notices();
    if (complete) {
      write_in(Colour::Magenta,
               solution_found_ ? " NO OTHER SOLUTIONS!          " : " NO SOLUTION EXISTS!     ");
    }
    // From the last row it would scroll the top of the page away.
    if (cursor_row() < TEXT_ROWS) write_line();
  }

 private:
  // Any key goes on, ESC too: it is the search that ESC breaks off, not the reading of its list.
  static void turn_page() {
    press_any_key();
    write_line();
  }

  void show_wait_notice() {
    const int row = cursor_row();
    without_notice_ = save_text_screen();
    set_text_colour(Colour::Red, Blink::Yes);
    write_at(NOTICE_COLUMN, NOTICE_ROW, "    PLEASE WAIT!      ");
    set_text_colour(Colour::Blue);
    goto_cell(1, row);
  }

  void remove_notices() {
    if (without_notice_) restore_text_screen(*without_notice_);
    without_notice_.reset();
    clear_to_line_end();
  }

  PuzzleOperators operators_;
  bool solution_found_ = false;
  std::optional<TextScreen> without_notice_;
};

}  // namespace

void find_all_solutions(const Puzzle& puzzle, FirstNotice notice) {
  SolutionList list(puzzle.operators, notice);
  const bool complete = search_solutions(puzzle, [&](const PuzzleNumbers& numbers) {
    list.show_puzzle_solution(numbers);
    return true;
  });
  list.close(complete);
}

}  // namespace orvalto::puzzles
