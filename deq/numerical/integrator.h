// The classic Runge-Kutta method of fourth order, with constant or with controlled steps.
#pragma once

#include <cstdint>
#include <vector>

#include "deq/numerical/right_sides.h"

namespace orvalto::deq {

struct InitialValueProblem {
  FirstOrderSystem system;
  Row start;
  Real6 xend;  // before or behind start.x

  Extended length() const { return xend - start.x; }
};

enum class StepMode : bool { Constant, Controlled };

// The defaults are the standard settings.
struct StepSettings {
  StepMode mode = StepMode::Controlled;
  // The number of constant steps, or the least number of controlled ones.
  int count = 50;
  // For one controlled step, and for the boundary value in the shooting. See error_bound.
  Real6 tolerance;
};

// The tolerance as far as it makes sense for an interval of this length.
Real6 error_bound(const StepSettings& settings, Extended length);

// How many constant steps the table has room for.
int max_constant_steps(int size);

enum class RunEnd : std::uint8_t { Complete, Broken, Escaped };

struct NumericalRun {
  // The start, then one row for each step. A complete run ends exactly on xend.
  std::vector<Row> rows;
  RunEnd end = RunEnd::Broken;
  // False when a run with controlled steps could not keep the total error that was typed.
  bool error_kept = true;

  bool has_steps() const { return rows.size() > 1; }
  bool is_complete() const { return end == RunEnd::Complete; }
};

// Goes on until xend, ESC, a point without derivatives, a step that has become too small, or a
// full table; the rows up to there are kept. Controlled steps keep a typed total error at xend:
// each step is bounded in proportion to its length, and the run is repeated with a bound 16 times
// smaller until two runs agree within that error.
NumericalRun integrate_solution(const InitialValueProblem& problem, const StepSettings& settings);

}  // namespace orvalto::deq
