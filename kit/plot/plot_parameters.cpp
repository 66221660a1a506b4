/*
 * Handles the keys that change the parameters p and q, and writes their values into a plot's
 * legend. An accepted value goes straight into FormulaVariables, so draw_parameter_values shows it
 * at the next drawing.
 */
#include "kit/plot/plot_parameters.h"

#include <algorithm>

#include "engine/formula/formula.h"
#include "kit/plot/frame.h"
#include "kit/plot/plot_input.h"
#include "kit/screen/keys.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace orvalto {
namespace {

constexpr int LEGEND_LINE_HEIGHT = 10;

// What the legend has room for.
constexpr std::size_t MAX_CURVES = 15;
constexpr std::size_t MAX_CURVES_OF_BOTH = 11;

}  // namespace

ParameterKey handle_parameter_key() {
  const ParameterSet used = used_parameters();
  if (LastKey == 'Q' && used.q) {
    const bool given = input_real_in_graphics(FormulaVariables['Q'], used);
    return given ? ParameterKey::Changed : ParameterKey::Cancelled;
  }
  if (!is_one_of(LastKey, "PB") || !used.p) return ParameterKey::Other;
  // With q left out of the set, the prompt becomes "p=" and the new p cannot be given in terms of
  // q.
  if (!input_real_in_graphics(FormulaVariables['P'], {.p = true})) return ParameterKey::Cancelled;
  // The result is not looked at: p is already stored, so the picture has changed even if ESC ends
  // the question for q.
  if (LastKey == 'B' && used.q) input_real_in_graphics(FormulaVariables['Q'], used);
  // That ESC has set AbortFlag, which must not pass for a broken-off input beside the answer
  // Changed.
  AbortFlag = false;
  return ParameterKey::Changed;
}

int draw_parameter_values(int row) {
  int last_row = row;
  for (const char letter : used_parameters().letters()) {
    const std::string text =
        concat(lower_case_letter(letter), '=', real_to_fixed_text(FormulaVariables[letter], 5, 4));
    // A long value moves left: cut off at the screen's edge it would read as another number.
    const int rightmost_start = SCREEN_WIDTH - GLYPH_SIZE * static_cast<int>(text.size());
    out_text_at(std::min(LEGEND_COLUMN, rightmost_start), row, text);
    last_row = row;
    row += LEGEND_LINE_HEIGHT;
  }
  // With no parameter in use this is `row` itself, though nothing was written there.
  return last_row;
}

bool ParameterCurves::has_room() const {
  return pairs_.size() < (used_parameters().both() ? MAX_CURVES_OF_BOTH : MAX_CURVES);
}

}  // namespace orvalto
