#include "chapters/onevar/real/taylor.h"

#include <array>
#include <cmath>

#include "engine/formula/functions.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

using std::abs;

constexpr std::size_t SYMBOLIC_ORDERS = 10;
constexpr std::size_t NUMERIC_ORDERS = 6;
// About 0.05, but a binary fraction: sixth differences would magnify any rounding of the points.
constexpr Extended SAMPLE_STEP = 51.0L / 1024;

using NumericDerivatives = std::array<Extended, NUMERIC_ORDERS>;

// The relative rounding of a sample, with room for what the formula's arithmetic adds.
constexpr Extended ROUNDING = 1e-17L;
// A derivative within this of 0 is taken for 0.
constexpr Extended VANISHING = 1e-6L;

// The largest magnitude of f near the midpoint, for the rounding of its samples.
Extended sample_size(const RealFunction& f, Real6 midpoint, Extended step) {
  Extended size = 0;
  for (int i = -3; i <= 3; ++i) size = std::max(size, abs(f(midpoint + i * step).value_or(0)));
  return size;
}

// The orders 1 to 6 from seven samples, by Stirling's central differences.
std::optional<NumericDerivatives> stirling_derivatives(const RealFunction& f, Real6 midpoint,
                                                       Extended h) {
  std::vector<Extended> row;
  for (int i = -3; i <= 3; ++i) {
    const Value sample = f(midpoint + i * h);
    if (!sample) return std::nullopt;
    row.push_back(*sample);
  }
  NumericDerivatives d{};
  for (Extended& central : d) {
    for (std::size_t i = 0; i + 1 < row.size(); ++i) row[i] = (row[i + 1] - row[i]) / h;
    row.pop_back();
    central = (row[(row.size() - 1) / 2] + row[row.size() / 2]) / 2;
  }
  const Extended h2 = h * h;
  return NumericDerivatives{d[0] - d[2] * h2 / 6 + d[4] * h2 * h2 / 30,
                            d[1] - d[3] * h2 / 12 + d[5] * h2 * h2 / 90,
                            d[2] - d[4] * h2 / 4,
                            d[3] - d[5] * h2 / 6,
                            d[4],
                            d[5]};
}

// With one step the higher orders are off by several per cent. Four steps in a row are
// extrapolated to the step 0, and the last two extrapolations, told apart, bound the error as long
// as the steps are short against the waves of f. So the rows go on to ever shorter steps, until
// the rounding of the samples outgrows what they gain, and each order takes the four in a row whose
// bound is least and that agree with the next four. The list ends at the first order whose first
// digit does not hold.
std::vector<TaylorDerivative> numeric_derivatives(const RealFunction& f, Real6 midpoint) {
  constexpr int WINDOW = 4;
  constexpr int STEPS = 9;
  std::array<NumericDerivatives, STEPS> rows{};
  std::array<Extended, STEPS> noise{};
  for (int i = 0; i < STEPS; ++i) {
    const Extended step = SAMPLE_STEP / (1 << i);
    const auto row = stirling_derivatives(f, midpoint, step);
    if (!row) return {};
    rows[i] = *row;
    noise[i] = ROUNDING * sample_size(f, midpoint, step);
  }
  std::vector<TaylorDerivative> derivatives;
  for (std::size_t order = 0; order < NUMERIC_ORDERS; ++order) {
    const int power = static_cast<int>(order) + 1;
    // The errors begin with h^6, h^4 and h^2 for the first, second and third pair of orders, and
    // go on in even powers.
    const Extended first_gain = std::pow(4.0L, 3 - static_cast<int>(order / 2));
    const auto extrapolated = [&](int start) -> TaylorDerivative {
      std::array<Extended, WINDOW> column{};
      for (int i = 0; i < WINDOW; ++i) column[i] = rows[start + i][order];
      Extended previous = column[WINDOW - 1];
      Extended gain = first_gain;
      for (int level = 1; level < WINDOW; ++level, gain *= 4) {
        previous = column[WINDOW - 1];
        for (int i = WINDOW - 1; i >= level; --i) {
          column[i] = (gain * column[i] - column[i - 1]) / (gain - 1);
        }
      }
      // The rounding of the samples, magnified by the differences of the finest step.
      const int finest = start + WINDOW - 1;
      const Extended rounding = noise[finest] * std::pow(2 / (SAMPLE_STEP / (1 << finest)), power);
      return {column[WINDOW - 1], 2 * abs(column[WINDOW - 1] - previous) + rounding};
    };
    std::optional<TaylorDerivative> best;
    for (int start = 0; start + WINDOW < STEPS; ++start) {
      TaylorDerivative here = extrapolated(start);
      const TaylorDerivative next = extrapolated(start + 1);
      here.error = std::max(here.error, abs(here.value - next.value) + next.error);
      if (!best || here.error < best->error) best = here;
    }
    // What is left of a derivative that vanishes is rounding.
    if (abs(best->value) <= best->error) {
      if (best->error > VANISHING) break;
      best->value = 0;
    }
    derivatives.push_back(*best);
  }
  return derivatives;
}

// The rules of differentiation know nothing of the corner of abs(x) or the step of sgn(x).
bool jumps_at(const RealFunction& f, Real6 point) {
  const std::array steps{FunctionCode::Abs, FunctionCode::Sgn, FunctionCode::Ent, FunctionCode::Bo};
  if (f.compiled.find_first_of(steps.data(), 0, steps.size()) == std::string::npos) return false;
  const auto gap = [&](Extended distance) {
    return abs(f(point + distance).value_or(0) - f(point - distance).value_or(0));
  };
  return gap(1e-6L) > 1e-9L && gap(1e-6L) > gap(1e-4L) / 2;
}

// x, (x-2) or (x+1/2): the midpoint as it was stored, to its last digit.
std::string power_base(Real6 midpoint) {
  constexpr Extended REAL6_PRECISION = 0x1p-40L;
  std::string base = "x";
  append_term(base, constant_text(-midpoint, REAL6_PRECISION * std::abs(midpoint)));
  return as_operand(base);
}

}  // namespace

// The value of a derivative; where the plain evaluation gives up on the digits that its terms
// cancel, as far from 0, the one with a bound on its rounding.
std::optional<TaylorDerivative> derivative_value(const RealFunction& f, Real6 midpoint) {
  if (const Value value = f(midpoint)) return TaylorDerivative{*value};
  FormulaVariables[f.letter] = midpoint;
  const BoundedValue bounded = evaluate_formula_far(f.compiled);
  if (FormulaErrorFlag) return std::nullopt;
  return TaylorDerivative{bounded.value, bounded.error};
}

std::vector<TaylorDerivative> derivatives_at(const RealFunction& f, Real6 midpoint) {
  std::vector<TaylorDerivative> derivatives;
  for (RealFunction current = f;;) {
    const auto value = derivative_value(current, midpoint);
    if (!value || jumps_at(current, midpoint)) break;
    derivatives.push_back(*value);
    if (derivatives.size() > SYMBOLIC_ORDERS) break;

    const auto next = current.derivative();
    if (!next) {
      for (const TaylorDerivative& more : numeric_derivatives(current, midpoint)) {
        derivatives.push_back(more);
      }
      break;
    }
    current = *next;
  }
  return derivatives;
}

std::optional<SeriesText> taylor_polynomial(const RealFunction& f, Real6 midpoint) {
  const std::vector<TaylorDerivative> derivatives = derivatives_at(f, midpoint);
  if (derivatives.size() < 2) return std::nullopt;

  const std::string base = power_base(midpoint);
  SeriesText series;
  Extended factorial = 1;
  int order = 0;
  for (const TaylorDerivative& derivative : derivatives) {
    const auto text = coefficient_text(derivative.value / factorial, derivative.error / factorial);
    if (!text || !series.add_term_text(*text, power_text(base, order))) break;
    factorial *= ++order;
  }
  return series;
}

}  // namespace orvalto::real
