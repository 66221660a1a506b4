/*
 * Searches for a minimum with two alternating moves that share the point, its value, a step factor
 * and the last step of each coordinate. Exploration moves one coordinate at a time and records the
 * steps that gained; the pattern move replays them together. Both put their trials through
 * move_if_better, which alone changes point and value.
 */
#include "engine/numeric/pattern_search.h"

#include <algorithm>
#include <utility>

#include "platform/random.h"

namespace orvalto {
namespace {

constexpr Extended RELATIVE_STEP = 0.2L;
constexpr Extended STEP_AT_ZERO = 0.1L;
constexpr Extended LEAST_STEP_FACTOR = 1e-30L;

// After a pattern move a small step factor gets the chance to grow again.
constexpr Extended SMALL_STEP_FACTOR = 0.5L;
constexpr Extended STEP_FACTOR_GROWTH = 9;

}  // namespace

PatternSearch::PatternSearch(Objective objective, SearchPoint start, Real6 start_value)
    : objective_(std::move(objective)),
      point_(std::move(start)),
      value_(start_value),
      pattern_(point_.size()) {
  seed_random_from_clock();
}

bool PatternSearch::move_if_better(const SearchPoint& trial) {
  if (trial == point_ || !std::ranges::all_of(trial, fits_real6)) return false;
  const std::optional<Extended> value = objective_(trial);
  // Compared as the Real6 that will be stored, so a gain lost in that conversion does not count.
  if (!value || !fits_real6(*value) || Real6(*value) >= value_) return false;
  point_ = trial;
  value_ = *value;
  return true;
}

bool PatternSearch::explore_coordinate(int index) {
  const Extended start = point_[index];
  // With a step factor of 1, a coordinate of 5 tries 6, then 4, and one of 0 tries 0.1, then -0.1.
  const Extended length = step_factor_ * (start == 0 ? STEP_AT_ZERO : RELATIVE_STEP * start);
  SearchPoint trial = point_;
  for (const Extended step : {length, -length}) {
    trial[index] = start + step;
    if (move_if_better(trial)) {
      pattern_[index] = step;
      return true;
    }
  }
  pattern_[index] = 0;
  return false;
}

bool PatternSearch::exploratory_moves() {
  ++iterations_;
  const int count = static_cast<int>(point_.size());
  bool gained = false;
  while (!gained && step_factor_ >= LEAST_STEP_FACTOR) {
    step_factor_ /= 2;
    const int first = random_below(count);
    // The sweep goes on after a gain, so every entry of the pattern is renewed.
    for (int i = 0; i < count; ++i) gained |= explore_coordinate((first + i) % count);
  }
  return gained;
}

void PatternSearch::pattern_move() {
  do {
    ++iterations_;
    SearchPoint trial = point_;
    for (std::size_t i = 0; i < trial.size(); ++i) trial[i] += pattern_[i];
    if (!move_if_better(trial)) {
      if (step_factor_ < SMALL_STEP_FACTOR) step_factor_ *= STEP_FACTOR_GROWTH;
      return;
    }
    for (Extended& step : pattern_) step *= 2;
  } while (value_ > UNBOUNDED_BELOW);
}

}  // namespace orvalto
