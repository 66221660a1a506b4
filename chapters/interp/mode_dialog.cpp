// The choice between interpolation and fitting, and the menu of the weights.
#include <array>
#include <cstdint>

#include "chapters/interp/dialogs.h"
#include "chapters/interp/report.h"
#include "kit/screen/menu.h"
#include "kit/screen/screen.h"

namespace orvalto::interp {
namespace {

// In the order of MODE_ITEMS and WEIGHTS_ITEMS.
enum class ModeItem : std::uint8_t { Interpolation = 1, Fitting, Quit };
// Numbered from 1 because select casts these values to and from the menu's entry number: Show is
// 2, the second entry.
enum class WeightsItem : std::uint8_t { Menu = 1, Show, Change, Calculation };

constexpr std::array<MenuItem, 3> MODE_ITEMS{{
    {"Interpolation", 4, 2},
    {"Fitting", 4, 4},
    {"Quit", 4, 6},
}};

constexpr std::array<MenuItem, 4> WEIGHTS_ITEMS{{
    {"Menu", 2, 1},
    {"Show weighting factors", 2, 2},
    {"Change weighting factors", 2, 3},
    {"Calculation", 2, 4},
}};

template <typename Item>
Item select(std::span<const MenuItem> items, Item start) {
  // Named, so that it lives until the choice is made; an unnamed temporary would be destroyed at
  // once.
  const HiddenCursor hidden;
  return static_cast<Item>(select_menu_item(items, static_cast<int>(start), MenuLayout::Columns));
}

ModeItem mode_menu(Mode start) {
  open_page();
  set_text_window(5, 5, 23, 12);
  set_text_colours(Colour::Black, Colour::Yellow, Clear::Yes);
  draw_frame_box(1, 1, text_window_columns(), text_window_rows(), FrameLines::Double, Clear::No);
  return select(MODE_ITEMS, start == Mode::Fitting ? ModeItem::Fitting : ModeItem::Interpolation);
}

// Opens beside the mode menu. True when the fit is to be calculated.
bool weights_menu(InterpolationState& state) {
  set_text_window(20, 8, 45, 11);
  set_text_colours(Colour::Red, Colour::Green, Clear::Yes);
  const WeightsItem item = select(WEIGHTS_ITEMS, WeightsItem::Calculation);
  open_page();
  if (item == WeightsItem::Show) {
    list_interpolation_points(state);
    press_any_key();
  }
  if (item == WeightsItem::Change) input_weights_in_graph(state);
  // Menu, Show and Change all give false, which takes the caller back to the mode menu.
  return item == WeightsItem::Calculation;
}

// Asks until Interpolation, Quit, or Fitting followed by Calculation is chosen. Quit returns
// before its round stores anything.
Outcome choose_interpolation_mode(InterpolationState& state) {
  do {
    const ModeItem item = mode_menu(state.mode_choice);
    if (item == ModeItem::Quit) return Outcome::Leave;
    state.mode_choice = item == ModeItem::Fitting ? Mode::Fitting : Mode::Interpolation;
    // Stored before the loop condition opens the weights menu, since list_interpolation_points
    // shows the weights column only while mode is Fitting.
    state.mode = state.mode_choice;
  } while (state.mode == Mode::Fitting && !weights_menu(state));
  return Outcome::Stay;
}

}  // namespace

// Leave skips the calculation, so the results are not touched here; the caller gets the outcome
// either way.
Outcome choose_mode_and_calculate(InterpolationState& state) {
  const Outcome outcome = choose_interpolation_mode(state);
  if (outcome == Outcome::Stay) calculate_interpolation(state);
  return outcome;
}

}  // namespace orvalto::interp
