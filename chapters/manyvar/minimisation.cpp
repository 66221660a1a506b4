#include "chapters/manyvar/minimisation.h"

#include <cmath>

#include "chapters/manyvar/objective.h"

namespace orvalto::manyvar {
namespace {

// Where there are residuals, so many iterations of the search alternate with so many valley steps.
constexpr int SEARCH_ITERATIONS = 10;
constexpr int VALLEY_STEPS = 30;
// So often the search of a function is helped on; along a narrow crease there might be no end.
constexpr int MAX_HALTS = 100;

constexpr Extended HUGE_COORDINATE = 1e37L;
constexpr Extended TINY_COORDINATE = 1e-37L;

}  // namespace

Minimisation::Minimisation(const ManyVarState& state) : state_(state), gradient_(state) {
  const Value start = objective_value(state, state.unknowns);
  best_ = {state.unknowns, start.value_or(0)};
  if (!start || !fits_real6(*start)) status_ = SearchStatus::OutOfRange;
}

void Minimisation::step() {
  ++iterations_;
  const bool by_gradient = state_.method == Method::Gradient && state_.gradient_available();
  if (by_gradient) pattern_.reset();
  status_ = by_gradient ? gradient_.step(best_) : pattern_step();
  if (step_together()) {
    pattern_.reset();
    status_ = SearchStatus::Running;
  }
  if (best_.value < UNBOUNDED_BELOW) {
    status_ = SearchStatus::Ended;
  } else if (status_ == SearchStatus::Ended && at_end_of_numbers()) {
    status_ = SearchStatus::OutOfRange;
  }
}

SearchStatus Minimisation::pattern_step() {
  if (!pattern_) {
    pattern_.emplace([&state = state_](const SearchPoint& c) { return objective_value(state, c); },
                     best_.point, best_.value);
  }
  const bool gained = pattern_->exploratory_moves();
  if (gained) pattern_->pattern_move();
  best_ = {pattern_->point(), pattern_->value()};
  return gained ? SearchStatus::Running : SearchStatus::Ended;
}

bool Minimisation::step_together() {
  if (state_.problem == Problem::Function) {
    return status_ == SearchStatus::Ended && ++halts_ <= MAX_HALTS && step_sideways(state_, best_);
  }
  const bool due = !running() || iterations_ % SEARCH_ITERATIONS == 0;
  return due && descend(state_, best_, VALLEY_STEPS);
}

// -ln(x) falls up to the largest number, and ln(x) down to the least: neither is a minimum.
bool Minimisation::at_end_of_numbers() const {
  SearchPoint limit = best_.point;
  for (Real6& coordinate : limit) {
    if (std::abs(coordinate) > HUGE_COORDINATE) return true;
    if (std::abs(coordinate) < TINY_COORDINATE) coordinate = 0;
  }
  return !objective_value(state_, limit);
}

}  // namespace orvalto::manyvar
