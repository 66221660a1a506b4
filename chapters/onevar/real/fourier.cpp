#include "chapters/onevar/real/fourier.h"

#include <algorithm>
#include <cmath>

#include "engine/numeric/simpson.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

constexpr int MAX_HARMONICS = 10;
// No harmonic is begun once the text is longer.
constexpr std::size_t FULL_TEXT = 200;
// A smaller coefficient is taken for an error of the integration.
constexpr Extended LEAST_COEFFICIENT = 1e-4L;

// A coefficient, and a bound on its error.
struct Coefficient {
  SimpsonResult integral;
  Extended value = 0;
  Extended error = 0;
};

// 2/(b-a) times the integral of f * wave. `size` is the largest magnitude of f met so far: the
// rounding of values so large, as of x^2 near 1E6, keeps the estimates from settling any closer.
Coefficient simpson_fourier_coefficient(const RealFunction& f, Extended a, Extended b,
                                        const std::function<Extended(Extended)>& wave,
                                        Extended& size) {
  constexpr Extended RELATIVE_ROUNDING = 1e-10L;
  const Extended scale = 2 / (b - a);
  // On a short interval the scale would lift the error above the least coefficient.
  const Extended tolerance = std::max(LEAST_COEFFICIENT / std::max<Extended>(1, 2 * scale),
                                      RELATIVE_ROUNDING * size * (b - a));
  const SimpsonLimits limits{.tolerance = tolerance,
                             .divergent_change = std::max<Extended>(160, tolerance),
                             .min_intervals = 2048};
  const auto integrand = [&](Extended x) -> Value {
    const Value y = f(x);
    if (y) size = std::max(size, std::abs(*y));
    return y ? *y * wave(x) : y;
  };
  Coefficient coefficient{simpson_with_doubling(integrand, a, b, limits)};
  coefficient.value = coefficient.integral.value * scale;
  coefficient.error = coefficient.integral.change * scale;
  return coefficient;
}

// Of the values on a coarse grid, before the integration meets any.
Extended largest_magnitude(const RealFunction& f, Extended a, Extended b) {
  constexpr int POINTS = 64;
  Extended size = 0;
  for (int i = 0; i <= POINTS; ++i) {
    size = std::max(size, std::abs(f(a + (b - a) * i / POINTS).value_or(0)));
  }
  return size;
}

// "cos(2*π*x)" for the frequency 2. Far from 0 the frequency needs many digits: at every x up to
// `reach` the wave keeps its phase to a negligible part of a turn.
std::string wave_text(std::string_view name, Extended frequency, Extended reach) {
  constexpr Extended LARGEST_PHASE_ERROR = 1e-6L;
  const Extended largest_error = LARGEST_PHASE_ERROR / (PI * std::max<Extended>(1, reach));
  std::string argument;
  append_term(argument, constant_text(frequency, largest_error), "π*x"_cp);
  return concat(name, '(', argument, ')');
}

}  // namespace

FourierSeries fourier_series(const RealFunction& f, Real6 a, Real6 b) {
  FourierSeries series;
  Extended size = 0;
  // The text of a coefficient, or nothing when it failed; "0" for one below the least coefficient
  // or its own error.
  const auto coefficient_of = [&](const auto& wave,
                                  bool constant = false) -> std::optional<std::string> {
    const Coefficient coefficient = simpson_fourier_coefficient(f, a, b, wave, size);
    series.failed = !coefficient.integral.converged();
    series.broken_off = coefficient.integral.outcome == SimpsonOutcome::BrokenOff;
    if (series.failed) return std::nullopt;
    if (std::abs(coefficient.value) < std::max(LEAST_COEFFICIENT, coefficient.error)) return "0";
    // The waves swing about the constant, which needs the digits that reach down to the least
    // coefficient: for x^2 near 1E6 they are a millionth of it.
    constexpr int SIGNIFICANT_DIGITS = 6;
    constexpr int MOST_CONSTANT_DIGITS = 12;
    const int places =
        static_cast<int>(std::floor(std::log10(std::abs(coefficient.value) / LEAST_COEFFICIENT)));
    const int digits = constant ? std::clamp(places, SIGNIFICANT_DIGITS, MOST_CONSTANT_DIGITS)
                                : SIGNIFICANT_DIGITS;
    return coefficient_text(coefficient.value, coefficient.error, digits).value_or("0");
  };

  size = largest_magnitude(f, a, b);
  const auto constant = coefficient_of([](Extended) { return 0.5L; }, true);
  if (!constant || !series.sum.add_term_text(*constant)) return series;
  const Extended reach = std::max(std::abs(a), std::abs(b));
  while (series.harmonics < MAX_HARMONICS && series.sum.text().size() <= FULL_TEXT) {
    const Extended frequency = 2 * (series.harmonics + 1) / (b - a);
    // In double the waves are several times faster, and far more exact than the integration.
    const auto angle = [&](Extended x) { return static_cast<double>(frequency * PI * x); };
    const auto cosine = coefficient_of([&](Extended x) { return std::cos(angle(x)); });
    if (!cosine) break;
    const auto sine = coefficient_of([&](Extended x) { return std::sin(angle(x)); });
    if (!sine) break;
    // A harmonic is added whole, or not at all: a cosine without its sine is no partial sum.
    SeriesText longer = series.sum;
    if (!longer.add_term_text(*cosine, wave_text("cos", frequency, reach)) ||
        !longer.add_term_text(*sine, wave_text("sin", frequency, reach))) {
      break;
    }
    series.sum = longer;
    ++series.harmonics;
  }
  return series;
}

}  // namespace orvalto::real
