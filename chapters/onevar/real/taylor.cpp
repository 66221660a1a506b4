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

// With one step the higher orders are off by several per cent. Three steps are extrapolated to the
// step 0, and the list ends at the first order on which they disagree.
std::vector<Extended> numeric_derivatives(const RealFunction& f, Real6 midpoint) {
  constexpr Extended AGREEMENT = 1e-3L;
  const auto coarse = stirling_derivatives(f, midpoint, SAMPLE_STEP);
  const auto medium = stirling_derivatives(f, midpoint, SAMPLE_STEP / 2);
  const auto fine = stirling_derivatives(f, midpoint, SAMPLE_STEP / 4);
  if (!coarse || !medium || !fine) return {};

  std::vector<Extended> derivatives;
  for (std::size_t i = 0; i < NUMERIC_ORDERS; ++i) {
    // The errors begin with h^6, h^4 and h^2 for the first, second and third pair of orders.
    const Extended gain = std::pow(4.0L, 3 - static_cast<int>(i / 2));
    const Extended first = (gain * (*medium)[i] - (*coarse)[i]) / (gain - 1);
    const Extended second = (gain * (*fine)[i] - (*medium)[i]) / (gain - 1);
    const Extended error = (second - first) / (4 * gain - 1);
    const Extended value = second + error;
    const bool vanishes = abs(value) <= 10 * abs(error) && abs(value) < AGREEMENT;
    if (!vanishes && abs(error) > AGREEMENT * abs(value)) break;
    derivatives.push_back(vanishes ? 0 : value);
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

std::vector<Extended> derivatives_at(const RealFunction& f, Real6 midpoint) {
  std::vector<Extended> derivatives;
  for (RealFunction current = f;;) {
    const Value value = current(midpoint);
    if (!value || jumps_at(current, midpoint)) break;
    derivatives.push_back(*value);
    if (derivatives.size() > SYMBOLIC_ORDERS) break;

    const auto next = current.derivative();
    if (!next) {
      for (const Extended more : numeric_derivatives(current, midpoint))
        derivatives.push_back(more);
      break;
    }
    current = *next;
  }
  return derivatives;
}

std::optional<SeriesText> taylor_polynomial(const RealFunction& f, Real6 midpoint) {
  const std::vector<Extended> derivatives = derivatives_at(f, midpoint);
  if (derivatives.size() < 2) return std::nullopt;

  const std::string base = power_base(midpoint);
  SeriesText series;
  Extended factorial = 1;
  int order = 0;
  for (const Extended derivative : derivatives) {
    if (!series.add_term(derivative / factorial, power_text(base, order))) break;
    factorial *= ++order;
  }
  return series;
}

}  // namespace orvalto::real
