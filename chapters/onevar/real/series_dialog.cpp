// Taylor polynomials and Fourier series.
#include <array>
#include <cstdint>

#include "chapters/onevar/real/dialogs.h"
#include "chapters/onevar/real/fourier.h"
#include "chapters/onevar/real/taylor.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/menu.h"
#include "kit/screen/screen.h"

namespace orvalto::real {
namespace {

// Asks which series to form, reads its data, prints the sum and leaves its compiled form in the
// state for the graph. Earlier series are dropped before either branch runs, so after a choice the
// state holds at most one of the two. The bool of a branch tells only whether the user went on: a
// bad midpoint or an impossible calculation is reported, returns true and still waits for a key.
enum class SeriesChoice : std::uint8_t { Taylor = 1, Fourier, Menu };
constexpr std::array<MenuItem, 3> SERIES_ITEMS{
    {{"Taylor", 2, 1}, {"Fourier", 2, 2}, {"Menu ", 2, 3}}};

SeriesChoice choose_series() {
  const HiddenCursor hidden;
  set_text_window(18, 13, 26, 15);
  set_text_colours(Colour::Red, Colour::LightCyan, Clear::Yes);
  // The cast holds only while the enumerators, counted from 1, stand in the order of SERIES_ITEMS.
  return static_cast<SeriesChoice>(select_menu_item(SERIES_ITEMS, 1, MenuLayout::Columns));
}

void write_series(const SeriesText& series) {
  write_line(" y= ", series.text(), "+...");
}

// Each of the two gives false when the user broke off.
bool taylor_dialog(RealFunctionState& state) {
  write_text(" Midpoint x = ");
  Real6 midpoint;
  if (!input_real(midpoint)) return false;
  write_text("\n\n");
  const auto series = taylor_polynomial(state.y(), midpoint);
  if (!series) {
    write_line(" Bad midpoint!");
    FormulaErrorFlag = true;
    return true;
  }
  write_series(*series);
  if (series->has_terms()) {
    state.taylor = {series->compiled(), midpoint, state.y()(midpoint).value_or(0)};
  } else {
    // A polynomial without a term draws nothing worth comparing.
    FormulaErrorFlag = true;
  }
  return true;
}

bool fourier_dialog(RealFunctionState& state) {
  write_line(" Interval [a,b]? (Period of the sum = b-a)");
  Real6 a;
  Real6 b;
  // Both ends are asked for again until b > a, since b-a is the period: a=2, b=2 would make it 0.
  do {
    write_text(" a= ");
    if (!input_real(a)) return false;
    write_text(" b= ");
    if (!input_real(b)) return false;
  } while (b <= a);
  write_line("\n ESC = break off");

  const FourierSeries series = fourier_series(state.y(), a, b);
  if (series.broken_off) return false;
  if (series.harmonics == 0) {
    write_line(" The calculation was impossible!");
    return true;
  }
  write_series(series.sum);
  // A sum marked as failed has been printed by now, but it is not stored for the graph.
  if (!series.failed && series.sum.has_terms()) {
    state.fourier = {series.sum.compiled(), a, b};
  } else {
    FormulaErrorFlag = true;
  }
  return true;
}

}  // namespace

void series_dialog(RealFunctionState& state) {
  if (state.is_parametric) return;
  const SeriesChoice choice = choose_series();
  open_page();
  // This comes before the test for Menu, so leaving there, or breaking off later, also takes the
  // earlier series away.
  state.drop_series();
  if (choice == SeriesChoice::Menu) return;

  const bool taylor = choice == SeriesChoice::Taylor;
  write_line("\n Series of ", taylor ? "Taylor" : "Fourier", " for   y= ", state.y_expanded, '\n');
  if (!(taylor ? taylor_dialog(state) : fourier_dialog(state))) return;
  if (state.taylor || state.fourier) {
    write_line("\n The results now are available in the graphical representation!");
  }
  press_any_key();
}

}  // namespace orvalto::real
