/*
 * Runs the chapter as a sequence of steps that each return an Outcome: points are taken first,
 * then the data actions run once, then the main menu comes up again and again until a step returns
 * Leave. One InterpolationState is passed by reference through these steps and carries the points,
 * the mode and the results from one to the next.
 */
#include "chapters/interp/chapter.h"

#include <array>
#include <cstdint>

#include "chapters/interp/dialogs.h"
#include "chapters/interp/report.h"
#include "kit/screen/pulldown.h"
#include "kit/screen/screen.h"

namespace orvalto {
namespace interp {
namespace {

// In the order of MENU_ITEMS. Those behind Spline belong to an interpolation only.
enum class Item : std::uint8_t {
  Quit = 1,
  Data,
  Calculate,
  Print,
  Graph,
  Spline,
  Lagrange,
  Trigonometric,
};

constexpr std::array<MenuItem, 8> MENU_ITEMS{{
    {" Quit                       ", 3, 2},
    {" Data menu                  ", 3, 3},
    {" Interpolation / Fitting    ", 3, 4},
    {" Print results              ", 3, 5},
    {" Graphical representation   ", 3, 6},
    {" Spline / values            ", 3, 7},
    {" Lagrange / values          ", 3, 8},
    {" Trigon. interpol. / values ", 3, 9},
}};

Item interpolation_main_menu(Mode mode) {
  // The items count from 1, so the value of the last item shown is also the number of rows: 6 in a
  // fit, 8 in an interpolation. The bottom of the box follows from it, at 11 or 13.
  const int count =
      static_cast<int>(mode == Mode::Interpolation ? Item::Trigonometric : Item::Spline);
  const HiddenCursor hidden;
  set_full_text_window();
  set_text_background(Colour::Yellow);
  clear_window();
  set_text_colours(Colour::White, Colour::Blue, Clear::No);
  open_window_box(23, 2, 56, 5 + count, Framed::Yes, Colour::Blue);
  const int chosen = select_pulldown_item(std::span(MENU_ITEMS).first(count),
                                          static_cast<int>(Item::Graph), MenuLayout::Columns);
  open_page();
  return static_cast<Item>(chosen);
}

Outcome interpolation_menu_step(InterpolationState& state) {
  switch (interpolation_main_menu(state.mode)) {
    case Item::Quit: return Outcome::Leave;
    case Item::Data: return interpolation_data_menu(state);
    case Item::Calculate:
      // The calculation requires enough points, so with too few this choice does nothing and the
      // menu opens again.
      return state.has_enough_points() ? choose_mode_and_calculate(state) : Outcome::Stay;
    case Item::Print: print_interpolation_results(state); break;
    case Item::Graph: interpolation_graph(state); break;
    case Item::Spline: show_interpolation_results(state, Curve::Spline); break;
    case Item::Lagrange: show_interpolation_results(state, Curve::Lagrange); break;
    case Item::Trigonometric: show_interpolation_results(state, Curve::Trigonometric); break;
  }
  return Outcome::Stay;
}

}  // namespace
}  // namespace interp

void run_interpolation() {
  using namespace interp;
  // The mode outlasts a visit.
  static InterpolationState state;
  state.mode_choice = Mode::Interpolation;
  Outcome outcome = input_interpolation_points(state);
  // If the first input is quit, the outcome is Leave and neither menu appears.
  if (outcome == Outcome::Stay) outcome = interpolation_data_menu(state);
  while (outcome == Outcome::Stay) outcome = interpolation_menu_step(state);
}

}  // namespace orvalto
