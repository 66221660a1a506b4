#include "chapters/manyvar/start_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chapters/manyvar/descent.h"
#include "chapters/manyvar/equations.h"
#include "chapters/manyvar/objective.h"
#include "platform/random.h"
#include "platform/text.h"

namespace orvalto::manyvar {
namespace {

constexpr int LEAST_PROBES = 101;
constexpr int MOST_PROBES = 400;
constexpr std::array<Extended, 4> PROBE_SPREADS{500, 50, 5, 0.5L};
constexpr Extended FALLBACK_SPREAD = 0.3L;
// A probe of a function must be better than this; one of a regression better than the mean.
constexpr Extended FUNCTION_REFERENCE = 20'000;
constexpr Extended RATE_LIMIT = 0.01L;

// So many fits of a regression are compared.
constexpr int FITS_COMPARED = 5;

constexpr int CANDIDATES = 24;
constexpr int CANDIDATE_STEPS = 40;
constexpr int FINISHING_STEPS = 200;
// The other candidates are scaled to the data.
constexpr int PROBED_EVERY = 4;
constexpr Extended SCALED_SPREAD = 8;

// The places of V and W.
constexpr std::size_t BUILT_IN_FACTOR = 1;
constexpr std::size_t BUILT_IN_RATE = 2;

SearchPoint random_point(std::size_t size, Extended spread) {
  SearchPoint point(size);
  for (Real6& coordinate : point) coordinate = (random_unit() - 0.5L) * spread;
  return point;
}

// The unknowns that stand directly behind "exp(" or "exp(-": large ones would overflow at once,
// or leave nothing of the exponential.
std::vector<std::size_t> rates_of(const ManyVarState& state) {
  if (state.has_built_in_model()) return {BUILT_IN_RATE};
  const std::string formula = lower_case(state.function.text);
  std::vector<std::size_t> rates;
  for (std::size_t k = 0; k < state.function.letters.size(); ++k) {
    const char letter = state.function.letters[k];
    if (contains(formula, concat("exp(", letter)) || contains(formula, concat("exp(-", letter))) {
      rates.push_back(k);
    }
  }
  return rates;
}

// Moderate coefficients, but the first one as large as the largest y, and rates that suit the x.
SearchPoint point_scaled_to_data(const ManyVarState& state) {
  const auto largest = [&state](Real6 DataPoint::*coordinate) -> Extended {
    const auto size = [coordinate](const DataPoint& point) { return std::abs(point.*coordinate); };
    return std::ranges::max(state.points, {}, size).*coordinate;
  };
  SearchPoint point = random_point(unknown_letters(state).size(), SCALED_SPREAD);
  const SearchPoint drawn = point;
  point[0] = largest(&DataPoint::y);
  for (const std::size_t k : rates_of(state)) point[k] = drawn[k] / largest(&DataPoint::x);
  return point;
}

// A point near 0 has to be beaten: far out, a function like -exp(-x^2) shows no slope at all.
SearchPoint probe_start_values(const ManyVarState& state, Extended spread) {
  seed_random_from_clock();
  const std::size_t size = unknown_letters(state).size();
  const std::vector<std::size_t> rates = rates_of(state);
  const Extended reference =
      state.is_regression() ? sum_of_squares_about_mean(state) : FUNCTION_REFERENCE;
  SearchPoint best = random_point(size, FALLBACK_SPREAD);
  Extended best_value = std::min(objective_value(state, best).value_or(reference), reference);
  for (int probes = 0; probes < (best_value < reference ? LEAST_PROBES : MOST_PROBES); ++probes) {
    SearchPoint probe = random_point(size, spread);
    for (const std::size_t k : rates) {
      while (std::abs(probe[k]) >= RATE_LIMIT) probe[k] /= 2;
    }
    if (const Value value = objective_value(state, probe); value && *value < best_value) {
      best = probe;
      best_value = *value;
    }
  }
  return best;
}

// Nothing when the objective has no value at the start.
std::optional<Trial> followed_downhill(const ManyVarState& state, const SearchPoint& start,
                                       int steps) {
  const Value value = objective_value(state, start);
  if (!value) return std::nullopt;
  Trial trial{start, *value};
  descend(state, trial, steps);
  return trial;
}

// The lowest of several points, after each has been followed downhill for a while.
SearchPoint best_candidate(const ManyVarState& state, Extended spread,
                           const std::function<bool()>& goes_on) {
  SearchPoint best = probe_start_values(state, spread);
  Value best_value;
  for (int i = 0; i < CANDIDATES && goes_on(); ++i) {
    const std::optional<Trial> candidate = followed_downhill(
        state,
        i % PROBED_EVERY == 0 ? probe_start_values(state, spread) : point_scaled_to_data(state),
        CANDIDATE_STEPS);
    if (!candidate || (best_value && *best_value <= candidate->value)) continue;
    best = candidate->point;
    best_value = candidate->value;
  }
  return best;
}

// With years as x, the V of a built-in model may be 1e20, where no probe finds it. But x occurs in
// V*EXP(W*x) only, so the points can be fitted with x counted from their middle. Nothing when they
// lie around 0 anyway, or the model has no values once it is moved back.
std::optional<SearchPoint> start_for_distant_points(const ManyVarState& state, Extended spread,
                                                    const std::function<bool()>& goes_on) {
  const auto [first, last] =
      std::ranges::minmax(state.points, {}, [](const DataPoint& p) { return Extended{p.x}; });
  const Extended middle = (first.x + last.x) / 2;
  if (std::abs(middle) < last.x - first.x) return std::nullopt;
  ManyVarState centred = state;
  for (DataPoint& point : centred.points) point.x -= middle;
  std::optional<Trial> fit =
      followed_downhill(centred, best_candidate(centred, spread, goes_on), FINISHING_STEPS);
  if (!fit) return std::nullopt;
  const Extended factor =
      fit->point[BUILT_IN_FACTOR] * std::exp(-fit->point[BUILT_IN_RATE] * middle);
  if (!fits_real6(factor) || Real6(factor) == 0) return std::nullopt;
  fit->point[BUILT_IN_FACTOR] = factor;
  return objective_value(state, fit->point) ? std::optional(fit->point) : std::nullopt;
}

bool needs_another_start(const ManyVarState& state) {
  if (state.calculation_error) return true;
  return state.problem == Problem::Equations && !equations_are_solved(state);
}

}  // namespace

SearchPoint automatic_start_values(const ManyVarState& state, unsigned attempt,
                                   const std::function<bool()>& goes_on) {
  const Extended spread = PROBE_SPREADS[attempt % PROBE_SPREADS.size()];
  if (!state.is_regression()) return probe_start_values(state, spread);
  if (state.has_built_in_model()) {
    if (const auto start = start_for_distant_points(state, spread, goes_on)) return *start;
  }
  return best_candidate(state, spread, goes_on);
}

void search_from_automatic_starts(ManyVarState& state, const std::function<bool()>& goes_on,
                                  const std::function<void()>& search,
                                  const std::function<void()>& shown) {
  // The absolute differences have kinks, where a search is slower, and fewer false valleys.
  const bool compares_fits = state.is_regression() && state.measure == Measure::Deviance;
  std::optional<Trial> best_fit;
  int fits = 0;
  unsigned attempt = 0;
  do {
    state.unknowns = automatic_start_values(state, attempt++, goes_on);
    search();
    const Value value = objective_value(state, state.unknowns);
    if (compares_fits && !state.calculation_error && value) {
      ++fits;
      if (!best_fit || *value < best_fit->value) best_fit = Trial{state.unknowns, *value};
    }
    shown();
  } while (goes_on() && (needs_another_start(state) || (compares_fits && fits < FITS_COMPARED)));
  const Value value = objective_value(state, state.unknowns);
  if (best_fit && (state.calculation_error || !value || best_fit->value < *value)) {
    state.unknowns = best_fit->point;
    state.calculation_error = false;
    shown();
  }
}

}  // namespace orvalto::manyvar
