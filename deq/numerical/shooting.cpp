#include "deq/numerical/shooting.h"

#include <algorithm>
#include <cmath>

namespace orvalto::deq {
namespace {

constexpr int MAX_SEARCH_PASSES = 30;
constexpr int MAX_RETREATS = 10;
constexpr int MAX_BRACKET_PASSES = 100;
// As a fraction of the slope: its effect must stand out from the rounding of a whole run.
constexpr Extended SLOPE_NUDGE = 0.1L;

struct Shot {
  Real6 slope;
  Extended miss;  // by how much the run ends above the boundary value
};

// Where the line through two shots has no miss.
Extended secant_slope(const Shot& one, const Shot& other) {
  return (other.slope * one.miss - one.slope * other.miss) / (one.miss - other.miss);
}

class Shooter {
 public:
  Shooter(InitialValueProblem problem, Real6 yend, const StepSettings& settings)
      : problem_(std::move(problem)),
        yend_(yend),
        settings_(settings),
        tolerance_(error_bound(settings, problem_.length())) {}

  // Probes one unit of slope away, then follows secants until they hit or enclose the target.
  std::optional<NumericalRun> solve() {
    std::optional<Shot> previous;
    std::optional<Shot> shot = shoot(problem_.start.y[1]);
    for (int pass = 0; shot && pass < MAX_SEARCH_PASSES; ++pass) {
      if (is_hit(*shot)) return run_;
      if (previous && previous->miss * shot->miss < 0) return regula_falsi(*previous, *shot);
      const bool has_secant = previous && previous->miss != shot->miss;
      const Extended slope =
          has_secant ? secant_slope(*previous, *shot) : shot->slope - std::copysign(1, shot->miss);
      previous = shot;
      shot = shoot_or_retreat(slope, previous->slope);
    }
    return std::nullopt;
  }

  // Whether the slope that hits the target with these settings is of the size of this one.
  bool confirms(Real6 slope) {
    const Extended size = std::max(std::abs(Extended{slope}), 1.0L);
    const std::optional<Shot> shot = shoot(slope);
    if (!shot || is_hit(*shot)) return run_.end != RunEnd::Escaped;
    const std::optional<Shot> nudged = shoot(slope + SLOPE_NUDGE * size);
    if (!nudged) return run_.end != RunEnd::Escaped;
    return std::abs(secant_slope(*shot, *nudged) - slope) <= size;
  }

 private:
  bool is_hit(const Shot& shot) const { return std::abs(shot.miss) < tolerance_; }

  std::optional<Shot> shoot(Real6 slope) {
    problem_.start.y[1] = slope;
    run_ = integrate_solution(problem_, settings_);
    if (!run_.is_complete()) return std::nullopt;
    return Shot{slope, run_.rows.back().y[0] - yend_};
  }

  // A secant may lead to a slope whose solution does not live until the end of the interval.
  std::optional<Shot> shoot_or_retreat(Extended slope, Real6 safe_slope) {
    for (int i = 0; i < MAX_RETREATS && run_.end != RunEnd::Escaped; ++i) {
      if (const std::optional<Shot> shot = shoot(slope)) return shot;
      slope = (slope + safe_slope) / 2;
    }
    return std::nullopt;
  }

  // An end that stays has its miss halved, or the other end would only creep towards the target.
  std::optional<NumericalRun> regula_falsi(Shot older, Shot newer) {
    for (int pass = 0; pass < MAX_BRACKET_PASSES; ++pass) {
      const std::optional<Shot> shot = shoot(secant_slope(older, newer));
      if (!shot) break;
      if (is_hit(*shot)) return run_;
      if (shot->miss * newer.miss < 0) {
        older = newer;
      } else {
        older.miss /= 2;
      }
      newer = *shot;
    }
    return std::nullopt;
  }

  InitialValueProblem problem_;
  Real6 yend_;
  StepSettings settings_;
  Extended tolerance_;
  NumericalRun run_;
};

}  // namespace

std::optional<NumericalRun> solve_boundary_value_problem(const InitialValueProblem& problem,
                                                         Real6 yend, const StepSettings& settings) {
  std::optional<NumericalRun> run = Shooter(problem, yend, settings).solve();
  if (!run || settings.mode == StepMode::Controlled) return run;

  // The error of constant steps lets a huge slope hit where no solution exists: y''= -y from (0, 0)
  // to (π, 1). With twice as many steps that slope would have to be 16 times as steep.
  StepSettings finer = settings;
  finer.count *= 2;
  if (!Shooter(problem, yend, finer).confirms(run->rows.front().y[1])) return std::nullopt;
  return run;
}

}  // namespace orvalto::deq
