#include "chapters/manyvar/minimisation.h"

#include <cmath>
#include <utility>

#include "chapters/manyvar/objective.h"

namespace orvalto::manyvar {
namespace {

// So often a search is helped on after it halts; along a narrow crease there might be no end.
constexpr int MAX_HALTS = 100;

// A fit that gains less than this part of its deviance in so many steps creeps: two terms that
// grow without end while their difference stays, or a pole or a peak that moves off with its
// height. Away from a minimum it is soon given up, as an automatic start may meet many such
// valleys before it finds the lowest fit; at one it is given more steps, as a fit along a long
// flat valley still changes its coefficients in the digits shown.
constexpr int RUNAWAY_WINDOW = 250;
constexpr int CREEP_WINDOW = 1000;
constexpr Extended CREEP_GAIN = 1e-2L;

constexpr Extended HUGE_COORDINATE = 1e37L;
constexpr Extended TINY_COORDINATE = 1e-37L;

}  // namespace

Minimisation::Minimisation(const ManyVarState& state, Creeping creeping)
    : state_(state), gradient_(state), valley_(state), creeping_(creeping) {
  const Value start = objective_value(state, state.unknowns);
  best_ = {state.unknowns, start.value_or(0)};
  runaway_window_ = creep_window_ = best_.value;
  if (!start || !fits_real6(*start)) status_ = SearchStatus::OutOfRange;
}

// Where there are residuals, a damped Gauss-Newton step goes first: a pattern move may run far out
// onto a plateau, where the model no longer depends on a coefficient and every search halts. The
// chosen search steps in where those steps gain nothing, and the search ends only when neither
// gains.
void Minimisation::step() {
  ++iterations_;
  if (state_.problem != Problem::Function && valley_.step(best_)) {
    pattern_.reset();
    status_ = SearchStatus::Running;
  } else {
    const bool by_gradient = state_.method == Method::Gradient && state_.gradient_available();
    if (by_gradient) pattern_.reset();
    status_ = by_gradient ? gradient_.step(best_) : pattern_step();
    if (step_together()) {
      pattern_.reset();
      status_ = SearchStatus::Running;
    }
  }
  if (best_.value < UNBOUNDED_BELOW) {
    status_ = SearchStatus::Ended;
    return;
  }
  const bool running = status_ == SearchStatus::Running;
  const bool runs_off =
      running && creeps(RUNAWAY_WINDOW, runaway_window_) && !is_stationary(state_, best_.point);
  if (runs_off || (status_ == SearchStatus::Ended && (at_end_of_numbers() || halted_short()))) {
    status_ = SearchStatus::OutOfRange;
  } else if (running && creeps(CREEP_WINDOW, creep_window_)) {
    status_ = is_stationary(state_, best_.point) ? SearchStatus::Ended : SearchStatus::OutOfRange;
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

// A plateau is left by halving or doubling the coefficient that ran out onto it. Where two terms
// of a model have become one, as two equal rates of a sum of exponentials do, the slopes lose a
// direction and every step halts; a step aside separates them again.
bool Minimisation::step_together() {
  if (status_ != SearchStatus::Ended || ++halts_ > MAX_HALTS) return false;
  return bring_back_from_plateau(state_, best_) || step_along_edge(state_, best_) ||
         step_along_crease(state_, best_) || step_off_saddle(state_, best_) ||
         step_sideways(state_, best_);
}

// A fit by deviance that ends away from a minimum could not go on within the numbers.
bool Minimisation::halted_short() const {
  return state_.is_regression() && state_.measure == Measure::Deviance &&
         !is_stationary(state_, best_.point);
}

bool Minimisation::creeps(int window, Extended& value_before_window) {
  if (creeping_ != Creeping::Ends || !state_.is_regression() ||
      state_.measure != Measure::Deviance || iterations_ % window != 0) {
    return false;
  }
  const Extended before = std::exchange(value_before_window, best_.value);
  return before - best_.value < CREEP_GAIN * before || is_exact_fit(state_, best_.point);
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
