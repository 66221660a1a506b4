#include "chapters/manyvar/start_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chapters/manyvar/descent.h"
#include "chapters/manyvar/equations.h"
#include "chapters/manyvar/least_squares.h"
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

// So many fits of a regression are compared, unless so many of them, from different valleys, end
// at the same lowest one before.
constexpr int FITS_COMPARED = 5;
constexpr int AGREEING_FITS = 2;
// A model with more coefficients has more valleys.
constexpr std::size_t MANY_COEFFICIENTS = 5;
constexpr int AGREEING_FITS_OF_MANY = 4;
constexpr int FITS_COMPARED_OF_MANY = 10;
// Deviances that differ by no more than this part are taken for the same fit.
constexpr Extended SAME_VALUE = 1e-7L;
// The lowest valleys that the candidates of one attempt lead into, which are searched in turn.
constexpr std::size_t VALLEYS_KEPT = 4;
constexpr Extended VALLEY_SEPARATION = 0.01L;
// Once there is a fit, so many searches at most: the others may all run off along valleys
// without end.
constexpr int MOST_SEARCHES = 8;
constexpr int MOST_SEARCHES_OF_MANY = 16;

constexpr int CANDIDATES = 24;
constexpr int CANDIDATE_STEPS = 40;
// With many coefficients most candidates lead into valleys that are plainly worse after a few
// steps: only the lowest of them are followed for the rest of the steps.
constexpr int SCREENING_STEPS = 10;
constexpr std::size_t SCREENED_KEPT = 6;
constexpr int FINISHING_STEPS = 200;
// The other candidates are scaled to the data.
constexpr int PROBED_EVERY = 4;
constexpr Extended SCALED_SPREAD = 8;
// Of the size of the values, what rounding leaves of a linear dependence.
constexpr Extended LINEARITY = 1e-12L;

// The places of V and W.
constexpr std::size_t BUILT_IN_FACTOR = 1;
constexpr std::size_t BUILT_IN_RATE = 2;

bool same_value(Extended a, Extended b) {
  return std::abs(a - b) <= SAME_VALUE * std::max(std::abs(a), std::abs(b));
}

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

// The coefficients that the model depends on linearly, as u and w in u*exp(-v*x)+w: one that is
// 0, 1 or 2 moves every model value by equal steps.
std::vector<std::size_t> linear_coefficients(const ManyVarState& state, const SearchPoint& point) {
  std::vector<std::size_t> linear;
  for (std::size_t k = 0; k < point.size(); ++k) {
    std::array<std::optional<Vector>, 3> values;
    for (std::size_t times = 0; times < values.size(); ++times) {
      SearchPoint probe = point;
      probe[k] = static_cast<Extended>(times);
      values[times] = residuals(state, probe);
    }
    if (!values[0] || !values[1] || !values[2]) continue;
    bool is_linear = true;
    for (std::size_t i = 0; i < values[0]->size() && is_linear; ++i) {
      const Extended a = (*values[0])[i];
      const Extended b = (*values[1])[i];
      const Extended c = (*values[2])[i];
      is_linear = std::abs(c - 2 * b + a) <= LINEARITY * (std::abs(a) + std::abs(b) + std::abs(c));
    }
    if (is_linear) linear.push_back(k);
  }
  return linear;
}

// The linear coefficients that fit best, the others kept; the point as it was where they cannot be
// told apart.
SearchPoint with_linear_coefficients_fitted(const ManyVarState& state, SearchPoint point) {
  const std::vector<std::size_t> linear = linear_coefficients(state, point);
  if (linear.empty()) return point;
  SearchPoint without = point;
  for (const std::size_t k : linear) without[k] = 0;
  const std::optional<Vector> rest = residuals(state, without);
  if (!rest) return point;
  std::vector<Vector> columns;
  for (const std::size_t k : linear) {
    SearchPoint unit = without;
    unit[k] = 1;
    std::optional<Vector> column = residuals(state, unit);
    if (!column) return point;
    std::ranges::transform(*column, *rest, column->begin(), std::minus());
    columns.push_back(std::move(*column));
  }
  Vector target(rest->size());
  std::ranges::transform(*rest, target.begin(), std::negate());
  const std::optional<Vector> factors = NormalEquations(std::move(columns)).solve(target);
  if (!factors) return point;
  for (std::size_t i = 0; i < linear.size(); ++i) without[linear[i]] = (*factors)[i];
  return objective_value(state, without) ? without : point;
}

// Moderate coefficients, but the first one as large as the largest y, and rates that suit the x;
// or, every other time, some of the others drawn among the x, as a place on the curve, and those
// that the model depends on linearly fitted to the points.
SearchPoint point_scaled_to_data(const ManyVarState& state, bool among_x) {
  const auto largest = [&state](Real6 DataPoint::*coordinate) -> Extended {
    const auto size = [coordinate](const DataPoint& point) { return std::abs(point.*coordinate); };
    return std::ranges::max(state.points, {}, size).*coordinate;
  };
  SearchPoint point = random_point(unknown_letters(state).size(), SCALED_SPREAD);
  const SearchPoint drawn = point;
  point[0] = largest(&DataPoint::y);
  if (among_x) {
    const auto [first, last] =
        std::ranges::minmax(state.points, {}, [](const DataPoint& p) { return Extended{p.x}; });
    for (Real6& coordinate : point) {
      if (random_below(2) == 0) coordinate = first.x + random_unit() * (last.x - first.x);
    }
  }
  for (const std::size_t k : rates_of(state)) point[k] = drawn[k] / largest(&DataPoint::x);
  return among_x ? with_linear_coefficients_fitted(state, point) : point;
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
    if (const Value value = objective_value_below(state, probe, best_value);
        value && *value < best_value) {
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

// Several points, each followed downhill for a while: the lowest of each valley, the lowest valley
// first. Points that come almost equally low are taken for one valley: where a Gaussian runs off
// the points, one such valley gathers many of them.
std::vector<SearchPoint> ranked_candidates(const ManyVarState& state, Extended spread,
                                           const std::function<bool()>& goes_on) {
  const bool many = unknown_letters(state).size() >= MANY_COEFFICIENTS;
  std::vector<Trial> found;
  for (int i = 0; i < CANDIDATES && goes_on(); ++i) {
    std::optional<Trial> candidate =
        followed_downhill(state,
                          i % PROBED_EVERY == 0 ? probe_start_values(state, spread)
                                                : point_scaled_to_data(state, i % 2 == 1),
                          many ? SCREENING_STEPS : CANDIDATE_STEPS);
    if (candidate) found.push_back(std::move(*candidate));
  }
  std::ranges::sort(found, {}, &Trial::value);
  if (many) {
    if (found.size() > SCREENED_KEPT) found.resize(SCREENED_KEPT);
    for (Trial& candidate : found) {
      if (goes_on()) descend(state, candidate, CANDIDATE_STEPS - SCREENING_STEPS);
    }
    std::ranges::sort(found, {}, &Trial::value);
  }
  std::vector<SearchPoint> ranked;
  // With many coefficients a valley that runs off the points gathers many, and the next valleys
  // are mostly the same one: the next attempt draws new points instead.
  const std::size_t kept = many ? 1 : VALLEYS_KEPT;
  for (std::size_t i = 0; i < found.size() && ranked.size() < kept; ++i) {
    if (i == 0 || found[i].value > (1 + VALLEY_SEPARATION) * found[i - 1].value) {
      ranked.push_back(found[i].point);
    }
  }
  if (ranked.empty()) ranked.push_back(probe_start_values(state, spread));
  return ranked;
}

// The lowest of several points, after each has been followed downhill for a while.
SearchPoint best_candidate(const ManyVarState& state, Extended spread,
                           const std::function<bool()>& goes_on) {
  return ranked_candidates(state, spread, goes_on).front();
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

// The fits that searches from automatic start values have ended at, and whether they are enough to
// take the lowest of them for the lowest there is.
class ComparedFits {
 public:
  explicit ComparedFits(bool many_coefficients) : many_(many_coefficients) {}

  // After each search; nothing where it ended at no fit.
  void add(const SearchPoint& point, Value value) {
    ++searches_;
    if (!value) return;
    ++fits_;
    if (best_ && same_value(*value, best_->value)) {
      ++agreeing_;
    } else if (!best_ || *value < best_->value) {
      agreeing_ = 1;
    }
    if (!best_ || *value < best_->value) best_ = Trial{point, *value};
  }

  bool are_enough() const {
    return fits_ >= (many_ ? FITS_COMPARED_OF_MANY : FITS_COMPARED) ||
           agreeing_ >= (many_ ? AGREEING_FITS_OF_MANY : AGREEING_FITS) ||
           (fits_ > 0 && searches_ >= (many_ ? MOST_SEARCHES_OF_MANY : MOST_SEARCHES));
  }

  const std::optional<Trial>& best() const { return best_; }

 private:
  bool many_;
  int searches_ = 0;
  int fits_ = 0;
  // How many fits, from different valleys, have ended at the lowest one.
  int agreeing_ = 0;
  std::optional<Trial> best_;
};

bool needs_another_start(const ManyVarState& state) {
  if (state.calculation_error) return true;
  return state.problem == Problem::Equations && !equations_are_solved(state);
}

}  // namespace

std::vector<SearchPoint> automatic_start_choices(const ManyVarState& state, unsigned attempt,
                                                 const std::function<bool()>& goes_on) {
  const Extended spread = PROBE_SPREADS[attempt % PROBE_SPREADS.size()];
  if (!state.is_regression()) return {probe_start_values(state, spread)};
  if (state.has_built_in_model()) {
    if (const auto start = start_for_distant_points(state, spread, goes_on)) return {*start};
  }
  return ranked_candidates(state, spread, goes_on);
}

SearchPoint automatic_start_values(const ManyVarState& state, unsigned attempt,
                                   const std::function<bool()>& goes_on) {
  return automatic_start_choices(state, attempt, goes_on).front();
}

void search_from_automatic_starts(ManyVarState& state, const std::function<bool()>& goes_on,
                                  const std::function<void()>& search,
                                  const std::function<void()>& shown) {
  // The absolute differences have kinks, where a search is slower, and fewer false valleys.
  const bool compares_fits = state.is_regression() && state.measure == Measure::Deviance;
  ComparedFits fits(unknown_letters(state).size() >= MANY_COEFFICIENTS);
  unsigned attempt = 0;
  std::vector<SearchPoint> choices;
  do {
    if (choices.empty()) {
      choices = automatic_start_choices(state, attempt++, goes_on);
      std::ranges::reverse(choices);
    }
    state.unknowns = std::move(choices.back());
    choices.pop_back();
    search();
    const Value value = objective_value(state, state.unknowns);
    fits.add(state.unknowns, compares_fits && !state.calculation_error ? value : Value());
    shown();
  } while (goes_on() && (compares_fits ? !fits.are_enough() : needs_another_start(state)));
  const Value value = objective_value(state, state.unknowns);
  const std::optional<Trial>& best = fits.best();
  if (best && (state.calculation_error || !value || best->value < *value)) {
    state.unknowns = best->point;
    state.calculation_error = false;
    shown();
  }
}

}  // namespace orvalto::manyvar
