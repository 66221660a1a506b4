// The modified gradient method: conjugate directions after Polak and Ribiere, with restarts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chapters/manyvar/descent.h"
#include "chapters/manyvar/state.h"

namespace orvalto::manyvar {

enum class SearchStatus : std::uint8_t { Running, Ended, OutOfRange };

// The state must have partial derivatives, and outlive the search.
class GradientSearch {
 public:
  explicit GradientSearch(const ManyVarState& state) : state_(state) {}

  // One iteration from `best`, which only a gain changes. The search has ended when not even the
  // steepest descent gains.
  SearchStatus step(Trial& best);

 private:
  void choose_direction(Vector gradient);
  bool search_line(Trial& best) const;
  bool step_if_better(Trial& best, Extended length) const;

  const ManyVarState& state_;
  Vector gradient_;
  Vector direction_;
  // Since the last restart; the first direction is that of steepest descent.
  std::size_t directions_used_ = 0;
};

}  // namespace orvalto::manyvar
