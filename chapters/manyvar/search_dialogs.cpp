// Start values, and a search with its legend and its keys.
#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/minimisation.h"
#include "chapters/manyvar/objective.h"
#include "chapters/manyvar/start_values.h"
#include "kit/screen/screen.h"
#include "platform/input.h"

namespace orvalto::manyvar {
namespace {

// Iteration 0 is a multiple too, so the start values are shown before the first step. The legend
// names this number in its text and must change with it.
constexpr int SHOWN_EVERY = 50;
// Most searches are over before a hand could reach the key U, so they wait this long for it.
constexpr int SWITCH_PAUSE_HUNDREDTHS = 40;

void show_legend(const ManyVarState& state) {
  set_text_window(38, 4, 77, 15);
  set_text_colours(Colour::Red, Colour::Green, Clear::Yes);
  write_line();
  if (state.is_regression()) {
    write_line(state.measure == Measure::Deviance
                   ? " DEV = Deviance\n\n B   = Coefficient of determination"
                   : " SAD = Sum of abs.differences");
  }
  write_line("\n Each 50. iteration is shown!\n");
  write_line(" Key \"M\":    Actual values and menu\n");
  // The line names the switch away from the present method, so it has to be drawn again after each
  // switch, as follow_keys does.
  if (state.gradient_available()) {
    write_text(" Key \"U\":    ",
               state.method == Method::Gradient ? "Gradient ==> Pattern" : "Pattern ==> Gradient");
  }
}

// The order matters: show_actual_function leaves the window for the values current, while
// show_legend would leave its own.
void open_search_screen(const ManyVarState& state) {
  open_page();
  show_legend(state);
  show_actual_function(state);
}

// Carries out the waiting keys. False when one of them asks for the menu.
bool follow_keys(ManyVarState& state) {
  // Keys behind an M or Escape stay waiting, as the return comes at once; other unknown keys are
  // dropped.
  while (key_pressed()) {
    const char key = poll_key();
    if (key == 'M' || key == Key::Escape) return false;
    if (key != 'U' || !state.gradient_available()) continue;
    // The running search refers to this state, so its next step already sees the new method.
    state.method = state.method == Method::Pattern ? Method::Gradient : Method::Pattern;
    open_search_screen(state);
  }
  return true;
}

// From the present values, for as long as `goes_on` says so. False when that stopped it.
bool search_while(ManyVarState& state, const std::function<bool()>& goes_on,
                  Creeping creeping = Creeping::GoesOn) {
  Minimisation search(state, creeping);
  // Set before the first step, so that a search stopped at once still leaves values to show.
  state.results_valid = true;
  state.calculation_error = search.out_of_range();
  // The keys are asked before the end is noticed, so an M that arrives with the last step counts
  // as a stop. A start out of range is not running and returns true here, with the error already
  // set.
  while (goes_on()) {
    if (!search.running()) return true;
    if (search.iterations() % SHOWN_EVERY == 0) show_search_state(state, Search::GoesOn);
    search.step();
    // Copied after each step, so that a stopped search can go on later from the best point it
    // reached.
    state.unknowns = search.point();
    state.calculation_error = search.out_of_range();
  }
  return false;
}

void begin_search(const ManyVarState& state) {
  open_search_screen(state);
  if (state.gradient_available()) delay_hundredths(SWITCH_PAUSE_HUNDREDTHS);
}

void search_automatically(ManyVarState& state) {
  const HiddenCursor hidden;
  begin_search(state);
  bool wanted = true;
  // Once false, it stays false and reads no more keys. The inner search uses up the M, so without
  // this memory the next question would find no key and go on with another start.
  const auto goes_on = [&] { return wanted = wanted && follow_keys(state); };
  search_from_automatic_starts(
      state, goes_on, [&] { search_while(state, goes_on, Creeping::Ends); },
      [&] { show_search_state(state, Search::Over); });
}

bool ask_whether_automatic() {
  write_line("\n START VALUES:  Automatical choice  0");
  write_line("                Input               1");
  char key = Key::None;
  while (key != '0' && key != '1') key = read_single_key();
  return key == '0';
}

void input_start_values(ManyVarState& state) {
  write_line(state.is_regression() ? "\n Start values for the regression coefficients:"
                                   : "\n Start values for the independent variables:");
  state.unknowns.clear();
  for (const char letter : unknown_letters(state)) {
    // Refused input asks for the same letter again, so each unknown gets its value, in the order
    // of the letters.
    Real6& value = state.unknowns.emplace_back();
    do {
      write_text(' ', letter, "= ");
    } while (!input_real(value));
  }
}

}  // namespace

void minimize_current_function(ManyVarState& state) {
  // Partials of an earlier formula must go even when a built-in model follows, or the gradient
  // would belong to another function.
  state.partials.reset();
  if (state.model == Model::Own) state.partials = build_partial_derivatives(state.function);
  search_from_new_start(state);
}

void search_from_new_start(ManyVarState& state) {
  state.method = Method::Pattern;
  if (ask_whether_automatic()) return search_automatically(state);
  input_start_values(state);
  run_minimization(state);
}

// Unlike search_from_new_start it keeps the present unknowns and method, and so also continues a
// stopped search, with a fresh count of iterations.
void run_minimization(ManyVarState& state) {
  const HiddenCursor hidden;
  begin_search(state);
  const bool ended = search_while(state, [&state] { return follow_keys(state); });
  show_search_state(state, ended ? Search::Over : Search::GoesOn);
}

}  // namespace orvalto::manyvar
