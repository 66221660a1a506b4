// The equation solver's screens: start values, the running search, and its menu.
#include <array>

#include "complex/dialogs.h"
#include "complex/report.h"
#include "complex/solver.h"
#include "complex/store.h"
#include "complex/value_text.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/pulldown.h"
#include "kit/screen/screen.h"

namespace orvalto::zeta {
namespace {

// Has to agree with the "Each 50. iteration" text that run_search writes.
constexpr int DISPLAY_PERIOD = 50;

// The values follow the order of build_solver_menu_items, because solver_menu casts the menu's
// answer straight to this type. Moving or adding an item means changing both.
enum class SolverItem : std::uint8_t { Leave = 1, NewStart, Show, Print, Continue };

// One equation, from its first start values until its menu is left.
struct SolverDialog {
  // Held by reference: solutions go straight into the caller's state, which must outlive the
  // dialog.
  ComplexState& state;
  SolverState solver;
  // Set whenever start values are chosen, and still in force when that search is continued later
  // from the menu.
  bool automatic = false;
  // Whether the user has stopped the last search.
  bool stopped = false;
};

void open_panel(int x1, int y1, int x2, int y2, Colour text, Colour background) {
  set_text_window(x1, y1, x2, y2);
  set_text_colours(text, background, Clear::Yes);
}

// Leaves the window for the values open.
void show_actual_equality(const ComplexState& state) {
  open_panel(36, 18, 79, 24, Colour::Black, Colour::Brown);
  write_line("\n  Actual equality:\n\n  F(z)= ", state.propositions.front());
  write_text('\n', parameter_text("  p= ", " q= "));
  open_panel(2, 1, 35, TEXT_ROWS, Colour::Blue, Colour::White);
}

void show_solver_values(const SolverDialog& dialog) {
  const SolverState& solver = dialog.solver;
  if (!solver.value) {
    write_line_in(Colour::Red, "\n WARNING !!\n\n Values out of range!");
    return;
  }
  write_line("\n z= ", rounded_text(solver.point));
  write_line(" F(z)= ", rounded_text(*solver.value));
  // A search from typed values that the user interrupts gets no verdict, since it can be continued
  // from the same point. An interrupted automatic search gets one, even if it was still gaining.
  const bool given_up = !solver.running || (dialog.automatic && dialog.stopped);
  if (given_up && !is_solved(solver)) write_line(" No solution found!");
}

bool stop_key_pressed() {
  const char key = poll_key();
  return key == 'M' || key == Key::Escape;
}

void run_search(SolverDialog& dialog) {
  clear_window();
  open_panel(38, 4, 77, 15, Colour::Red, Colour::Green);
  write_line("\n\n Each 50. iteration is shown!\n\n Key \"M\":    Actual values and menu\n");
  show_actual_equality(dialog.state);

  // An earlier search may have left this false, and the start values would then appear together
  // with "No solution found!".
  dialog.solver.running = true;
  dialog.stopped = false;
  if (dialog.solver.value) {
    show_solver_values(dialog);
  } else {
    // Without a value at the start, iterate_solver returns at once and does not call the function
    // below, so the key has to be polled here. Otherwise the loop over random starts could not be
    // stopped while each start is out of range. The warning is shown after the search.
    dialog.stopped = stop_key_pressed();
  }
  // Returning false leaves solver.running as it is, so a search halted while it still gained can
  // be told from one that ended by itself. Values appear at counts such as 50 and 100; the final
  // ones are shown below, whatever the count.
  iterate_solver(dialog.solver, [&dialog](int count) {
    dialog.stopped = stop_key_pressed();
    const bool goes_on = dialog.solver.running && !dialog.stopped;
    if (goes_on && count % DISPLAY_PERIOD == 0) show_solver_values(dialog);
    return goes_on;
  });
  show_solver_values(dialog);
}

// Each round is a complete search from a fresh start. The number of rounds has no limit: for an
// equation without a zero, the user's key is what ends them.
void search_from_random_starts(SolverDialog& dialog) {
  do {
    start_solver_at_random(dialog.solver);
    run_search(dialog);
  } while (!is_solved(dialog.solver) && !dialog.stopped);
}

// Asks again until input_real accepts the entry, so the caller gets a number in any case.
Extended input_start_value(std::string_view prompt) {
  Real6 value;
  do {
    write_text(prompt);
  } while (!input_real(value));
  return value;
}

void search_from_typed_start(SolverDialog& dialog) {
  write_line(" Start values for the real and the imaginary part:");
  const Extended x = input_start_value(" x= ");
  start_solver_at(dialog.solver, {x, input_start_value(" y= ")});
  // A start that already is a zero needs no search, and the search windows are not opened for it.
  if (is_solved(dialog.solver)) {
    show_solver_values(dialog);
  } else {
    run_search(dialog);
  }
}

void choose_solver_start_values(SolverDialog& dialog) {
  write_line("\n START VALUES:  Automatical choice  0");
  write_line("                Input               1");
  char key = Key::None;
  while (key != '0' && key != '1') key = read_single_key();
  write_line();
  dialog.automatic = key == '0';
  if (dialog.automatic) {
    search_from_random_starts(dialog);
  } else {
    search_from_typed_start(dialog);
  }
}

// The print target is asked for only when there is a solution to list. The page is opened anew in
// either case.
void print_solver_result(const SolverDialog& dialog) {
  if (is_solved(dialog.solver) && choose_print_target()) {
    list_solution(dialog.state.propositions.front(), dialog.solver.point);
    PrintFile.close();
  }
  open_page();
}

std::array<PulldownItem, 5> build_solver_menu_items() {
  return {{
      {" Menu ↑             "_cp, 3, 2},
      {" New start values   ", 3, 3},
      {" Show results       ", 3, 4},
      {" Print results      ", 3, 5},
      {" Continuation       ", 3, 6},
  }};
}

// It takes the place of the legend, and leaves an empty page.
SolverItem solver_menu(int& remembered_item) {
  const HiddenCursor hidden;
  open_panel(37, 1, 78, 16, Colour::Blue, Colour::White);
  set_text_colours(Colour::White, Colour::Blue, Clear::No);
  open_window_box(45, 2, 70, 10, Framed::Yes, Colour::Blue);
  // The choice is written through the reference into the state, so it is passed to the menu again
  // next time, even for another equation.
  remembered_item = run_menu(build_solver_menu_items(), remembered_item, MenuLayout::Columns,
                             Framed::No, Colour::Blue);
  open_page();
  return static_cast<SolverItem>(remembered_item);
}

// Cases that search end with break and reach the storing below; the others return before it.
// Continuing from a stored zero adds no second copy, as store_solution skips a number that is
// already there.
void run_equation_solver(SolverDialog& dialog, SolverItem item) {
  switch (item) {
    case SolverItem::Leave: return;
    case SolverItem::Show:
      show_actual_equality(dialog.state);
      show_solver_values(dialog);
      return;
    case SolverItem::Print: print_solver_result(dialog); return;
    case SolverItem::NewStart: choose_solver_start_values(dialog); break;
    case SolverItem::Continue: run_search(dialog); break;
  }
  if (is_solved(dialog.solver)) store_solution(dialog.state, dialog.solver.point);
}

}  // namespace

void solve_equation(ComplexState& state, const Proposition& equation) {
  // Compared at the end to find out whether a solution has gone into z5.
  const std::optional<Complex> earlier_result = state.result.value;
  SolverDialog dialog{state, {equation.difference}};
  open_page();
  for (SolverItem item = SolverItem::NewStart; item != SolverItem::Leave;
       item = solver_menu(state.remembered_solver_item)) {
    run_equation_solver(dialog, item);
  }
  // A solution goes into z5 only when z1 to z4 are all taken, so with no numbers the solver has
  // stored nothing.
  if (state.numbers.empty()) return;
  const ComplexSlot latest = state.result;
  show_complex_results(state, Listing::Show);
  // The function's value is not to take the place of a solution that has just gone into z5.
  if (latest.value != earlier_result) state.result = latest;
  press_any_key();
}

}  // namespace orvalto::zeta
