#include "chapters/manyvar/gradient_search.h"

#include <cmath>
#include <utility>

#include "chapters/manyvar/objective.h"

namespace orvalto::manyvar {
namespace {

// The first step along a line, as a part of the mean size of the coordinates.
constexpr Extended FIRST_STEP = 0.1L;
// The lowest point of a line is found to within this part of the way to it.
constexpr Extended LINE_PRECISION = 1e-5L;
// Enough to take any step down to nothing.
constexpr int MAX_HALVINGS = 200;
// Below this length a gradient is so flat that its point counts as a minimum.
constexpr Extended FLAT_GRADIENT = 1e-3L;

Extended mean_size(const SearchPoint& point) {
  Extended sum = 0;
  for (const Extended coordinate : point) sum += std::abs(coordinate);
  return sum > 0 ? sum / point.size() : 1;
}

}  // namespace

SearchStatus GradientSearch::step(Trial& best) {
  std::optional<Vector> gradient = objective_gradient(state_, best.point);
  if (!gradient) {
    // Right at a minimum a derivative may turn into 0/0.
    const bool arrived = !gradient_.empty() && length_of(gradient_) < FLAT_GRADIENT;
    return arrived ? SearchStatus::Ended : SearchStatus::OutOfRange;
  }
  if (length_of(*gradient) == 0) return SearchStatus::Ended;
  choose_direction(std::move(*gradient));

  const Real6 before = best.value;
  if (search_line(best) && Real6(best.value) < before) return SearchStatus::Running;
  if (directions_used_ == 1) return SearchStatus::Ended;
  directions_used_ = 0;
  return SearchStatus::Running;
}

void GradientSearch::choose_direction(Vector gradient) {
  directions_used_ %= gradient.size();
  Extended beta = 0;
  if (directions_used_++ > 0) {
    beta = (dot(gradient, gradient) - dot(gradient, gradient_)) / dot(gradient_, gradient_);
  }
  direction_.resize(gradient.size());
  for (std::size_t k = 0; k < gradient.size(); ++k) {
    direction_[k] = beta * direction_[k] - gradient[k];
  }
  gradient_ = std::move(gradient);
}

// Doubles the step while that gains, then halves it and tries both ways.
bool GradientSearch::search_line(Trial& best) const {
  Extended length = FIRST_STEP * mean_size(best.point) / length_of(direction_);
  Extended way = 0;
  for (; best.value > UNBOUNDED_BELOW && step_if_better(best, length); length *= 2) way += length;
  for (int i = 0; i < MAX_HALVINGS && length > LINE_PRECISION * std::abs(way); ++i) {
    length /= 2;
    if (step_if_better(best, length)) {
      way += length;
    } else if (way > 0 && step_if_better(best, -length)) {
      way -= length;
    }
  }
  return way != 0;
}

bool GradientSearch::step_if_better(Trial& best, Extended length) const {
  return take_if_better(state_, best, moved(best.point, direction_, length), 0);
}

}  // namespace orvalto::manyvar
