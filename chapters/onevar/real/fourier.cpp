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

// 2/(b-a) times the integral of f * wave.
SimpsonResult simpson_fourier_coefficient(const RealFunction& f, Extended a, Extended b,
                                          const std::function<Extended(Extended)>& wave) {
  const Extended scale = 2 / (b - a);
  // On a short interval the scale would lift the error above the least coefficient.
  const SimpsonLimits limits{.tolerance = LEAST_COEFFICIENT / std::max<Extended>(1, 2 * scale),
                             .divergent_change = 160,
                             .min_intervals = 2048};
  const auto integrand = [&](Extended x) -> Value {
    const Value y = f(x);
    return y ? *y * wave(x) : y;
  };
  SimpsonResult result = simpson_with_doubling(integrand, a, b, limits);
  result.value *= scale;
  if (std::abs(result.value) < LEAST_COEFFICIENT) result.value = 0;
  return result;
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
  const auto add_term = [&](std::string_view factor, const auto& wave) {
    const SimpsonResult coefficient = simpson_fourier_coefficient(f, a, b, wave);
    series.failed = !coefficient.converged();
    series.broken_off = coefficient.outcome == SimpsonOutcome::BrokenOff;
    return !series.failed && series.sum.add_term(coefficient.value, factor);
  };

  if (!add_term("", [](Extended) { return 0.5L; })) return series;
  const Extended reach = std::max(std::abs(a), std::abs(b));
  while (series.harmonics < MAX_HARMONICS && series.sum.text().size() <= FULL_TEXT) {
    const Extended frequency = 2 * (series.harmonics + 1) / (b - a);
    // In double the waves are several times faster, and far more exact than the integration.
    const auto angle = [&](Extended x) { return static_cast<double>(frequency * PI * x); };
    const auto cosine = [&](Extended x) { return std::cos(angle(x)); };
    const auto sine = [&](Extended x) { return std::sin(angle(x)); };
    if (!add_term(wave_text("cos", frequency, reach), cosine)) break;
    if (!add_term(wave_text("sin", frequency, reach), sine)) break;
    ++series.harmonics;
  }
  return series;
}

}  // namespace orvalto::real
