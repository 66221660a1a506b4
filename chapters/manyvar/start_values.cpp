#include "chapters/manyvar/start_values.h"

#include <algorithm>
#include <cmath>

#include "chapters/manyvar/descent.h"
#include "chapters/manyvar/objective.h"
#include "platform/random.h"
#include "platform/text.h"

namespace orvalto::manyvar {
namespace {

constexpr int LEAST_PROBES = 101;
constexpr int MOST_PROBES = 400;
constexpr Extended PROBE_SPREAD = 500;
constexpr Extended FALLBACK_SPREAD = 0.3L;
// A probe of a function must be better than this; one of a regression better than the mean.
constexpr Extended FUNCTION_REFERENCE = 20'000;
constexpr Extended RATE_LIMIT = 0.01L;

constexpr int CANDIDATES = 24;
constexpr int CANDIDATE_STEPS = 40;
// The other candidates are scaled to the data.
constexpr int PROBED_EVERY = 4;
constexpr Extended SCALED_SPREAD = 8;

SearchPoint random_point(std::size_t size, Extended spread) {
  SearchPoint point(size);
  for (Real6& coordinate : point) coordinate = (random_unit() - 0.5L) * spread;
  return point;
}

// The unknowns that stand directly behind "exp(": large ones would overflow at once.
std::vector<std::size_t> rates_of(const ManyVarState& state) {
  if (state.has_built_in_model()) return {2};
  const std::string formula = lower_case(state.function.text);
  std::vector<std::size_t> rates;
  for (std::size_t k = 0; k < state.function.letters.size(); ++k) {
    if (contains(formula, concat("exp(", state.function.letters[k]))) rates.push_back(k);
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

}  // namespace

SearchPoint probe_start_values(const ManyVarState& state) {
  seed_random_from_clock();
  const std::size_t size = unknown_letters(state).size();
  const std::vector<std::size_t> rates = rates_of(state);
  const Extended reference =
      state.is_regression() ? sum_of_squares_about_mean(state) : FUNCTION_REFERENCE;
  SearchPoint best = random_point(size, FALLBACK_SPREAD);
  Extended best_value = reference;
  for (int probes = 0; probes < (best_value < reference ? LEAST_PROBES : MOST_PROBES); ++probes) {
    SearchPoint probe = random_point(size, PROBE_SPREAD);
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

SearchPoint automatic_start_values(const ManyVarState& state,
                                   const std::function<bool()>& goes_on) {
  SearchPoint best = probe_start_values(state);
  if (!state.is_regression()) return best;
  Value best_value;
  for (int i = 0; i < CANDIDATES && goes_on(); ++i) {
    Trial candidate{i % PROBED_EVERY == 0 ? probe_start_values(state)
                                          : point_scaled_to_data(state)};
    const Value value = objective_value(state, candidate.point);
    if (!value) continue;
    candidate.value = *value;
    descend(state, candidate, CANDIDATE_STEPS);
    if (best_value && *best_value <= candidate.value) continue;
    best = candidate.point;
    best_value = candidate.value;
  }
  return best;
}

}  // namespace orvalto::manyvar
