// One search for the least objective, step by step, so that its caller can read keys in between.
#pragma once

#include <cstdint>
#include <optional>

#include "chapters/manyvar/gradient_search.h"
#include "chapters/manyvar/state.h"

namespace orvalto::manyvar {

// Whether a fit that creeps on, gaining next to nothing in many steps, ends as one that cannot go
// on. An automatic start then tries other start values; from typed ones the user decides.
enum class Creeping : std::uint8_t { GoesOn, Ends };

// Starts from the state's unknowns, and takes each step with the method that the state has then.
// The state must outlive the search.
class Minimisation {
 public:
  explicit Minimisation(const ManyVarState& state, Creeping creeping = Creeping::GoesOn);

  // One iteration, while it is running.
  void step();

  bool running() const { return status_ == SearchStatus::Running; }
  // The start or a gradient had no value, or the objective falls until the numbers end.
  bool out_of_range() const { return status_ == SearchStatus::OutOfRange; }
  const SearchPoint& point() const { return best_.point; }
  int iterations() const { return iterations_; }

 private:
  SearchStatus pattern_step();
  // A step of all the unknowns at once. True when that gained.
  bool step_together();
  bool at_end_of_numbers() const;
  bool halted_short() const;
  // Whether it gained too little since the value was taken, every so many steps.
  bool creeps(int window, Extended& value_before_window);

  const ManyVarState& state_;
  Trial best_;
  std::optional<PatternSearch> pattern_;
  GradientSearch gradient_;
  ValleySteps valley_;
  SearchStatus status_ = SearchStatus::Running;
  int iterations_ = 0;
  int halts_ = 0;
  Creeping creeping_;
  Extended runaway_window_ = 0;
  Extended creep_window_ = 0;
};

}  // namespace orvalto::manyvar
