#include "chapters/onevar/real/searches.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "chapters/onevar/real/function.h"
#include "engine/formula/functions.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

using std::abs;
using Function = std::function<Value(Extended)>;

// A zero is found when the last step and the value there are below these.
constexpr Extended ZERO_STEP = 1e-9L;
constexpr Extended ZERO_VALUE = 1e-8L;
constexpr int MAX_NEWTON_STEPS = 60;
constexpr Extended DIFFERENCE_STEP = 1e-6L;

// Enough halvings to take the widest interval down to neighbouring numbers.
constexpr int MAX_BRACKETING_STEPS = 300;

constexpr Extended EXTREMUM_STEP = 1e-6L;
constexpr int MAX_EXTREMUM_STEPS = 100;

// A divisor of Newton's method that is no larger than this counts as 0.
constexpr Extended FLAT = 1e-10L;
// How far to both sides the kind of a point is tested.
constexpr Extended NEIGHBOURHOOD = 0.01L;
constexpr Extended LEAST_DX = 1e-18L;

// Half the last decimal that is shown.
Extended shown_precision(Extended at) {
  return 5e-5L * std::max<Extended>(1, abs(at) / 1000);
}

// A small value is a zero only if the function is much larger this far to one side; on the tail of
// exp(-x) it is not.
bool is_dip(const Function& f, Extended at, Extended distance) {
  constexpr Extended VANISHING = 1e-30L;
  const Value here = f(at);
  if (!here || abs(*here) >= ZERO_VALUE) return false;
  const Extended beside =
      std::max(abs(f(at - distance).value_or(0)), abs(f(at + distance).value_or(0)));
  return beside > std::max(10 * abs(*here), VANISHING);
}

// A search stalls where the function is 0 throughout. That is a root, unless it may be an
// exponential that has become too small for the evaluator.
SearchResult found_if_exact(const RealFunction& y, SearchResult result) {
  const bool may_be_tail =
      contains(y.compiled, FunctionCode::Exp) && !is_dip(y, result.at, NEIGHBOURHOOD);
  if (result.outcome == SearchOutcome::Divergent && y(result.at) == 0 && !may_be_tail) {
    result.outcome = SearchOutcome::Found;
  }
  return result;
}

// For an iteration that cannot move any more although the value is not yet small: a steep function
// is much larger on both sides, but not beside a pole or a jump.
bool is_steep_zero(const Function& f, Extended at) {
  const Extended distance = shown_precision(at);
  const Value here = f(at);
  const Value left = f(at - distance);
  const Value right = f(at + distance);
  return here && left && right && *left * *right < 0 &&
         10 * abs(*here) < std::min(abs(*left), abs(*right));
}

// An interval whose ends have values of opposite signs.
struct Bracket {
  Real6 a, b;
  Extended ya, yb;

  void narrow_to(Real6 inside, Extended value) {
    if (ya * value > 0) {
      a = inside;
      ya = value;
    } else {
      b = inside;
      yb = value;
    }
  }
  Real6 middle() const { return (a + b) / 2; }
  Real6 secant_zero() const { return ya == yb ? middle() : Real6(a - ya * (b - a) / (yb - ya)); }
  bool ends_near(Extended point) const {
    return abs(point - a) < ZERO_STEP || abs(point - b) < ZERO_STEP;
  }
};

SearchResult bracket_zero(const Function& f, Real6 a, Real6 b) {
  const Value ya = f(a);
  const Value yb = f(b);
  if (!ya || !yb) return {SearchOutcome::LeftDomain, ya ? b : a};

  Bracket bracket{a, b, *ya, *yb};
  Real6 guess = b;
  for (int step = 0; step < MAX_BRACKETING_STEPS; ++step) {
    const Real6 middle = bracket.middle();
    const Value at_middle = f(middle);
    if (!at_middle) return {SearchOutcome::LeftDomain, middle};
    bracket.narrow_to(middle, *at_middle);

    guess = bracket.secant_zero();
    const Value at_guess = f(guess);
    if (!at_guess) return {SearchOutcome::LeftDomain, guess};
    if (bracket.ends_near(guess) && is_dip(f, guess, shown_precision(guess))) {
      return {SearchOutcome::Found, guess};
    }
    bracket.narrow_to(guess, *at_guess);
  }
  const bool found = is_steep_zero(f, guess) || is_dip(f, guess, NEIGHBOURHOOD);
  return {found ? SearchOutcome::Found : SearchOutcome::Divergent, guess};
}

struct NewtonEnd {
  SearchResult result;
  // It stopped because the function changed by no more than `flat` over the difference step.
  bool on_flat = false;
};

NewtonEnd newton_zero(const Function& f, Real6 x, Extended flat) {
  for (int step = 0; step < MAX_NEWTON_STEPS; ++step) {
    // Far from 0 the usual step would be lost in rounding.
    const Real6 beside = x + std::max(DIFFERENCE_STEP, abs(x) * 1e-9L);
    const Value value = f(x);
    const Value value_beside = f(beside);
    if (!value || !value_beside) return {{SearchOutcome::LeftDomain, x}};
    const Extended rise = *value_beside - *value;
    if (abs(rise) <= flat) return {{SearchOutcome::Divergent, x}, true};

    const Real6 next = x - (beside - x) * *value / rise;
    if (!fits_real6(next)) break;
    if (abs(next - x) < ZERO_STEP && (abs(*value) < ZERO_VALUE || is_steep_zero(f, next))) {
      return {{SearchOutcome::Found, next}};
    }
    x = next;
  }
  return {{SearchOutcome::Divergent, x}};
}

// Newton's method gives up at a multiple zero just short of it; a change of sign nearby finds it.
SearchResult zero_nearby(const Function& f, Real6 at) {
  const Value left = f(at - NEIGHBOURHOOD);
  const Value right = f(at + NEIGHBOURHOOD);
  if (!left || !right || *left * *right >= 0) return {SearchOutcome::Divergent, at};
  const Function sign = [&](Extended x) -> Value {
    const Value value = f(x);
    return value && *value != 0 ? (*value > 0 ? 1 : -1) : value;
  };
  const SearchResult change = bracket_zero(sign, at - NEIGHBOURHOOD, at + NEIGHBOURHOOD);
  const bool vanishes = abs(f(change.at).value_or(1)) < ZERO_VALUE;
  return {vanishes ? SearchOutcome::Found : SearchOutcome::Divergent, change.at};
}

// Newton's step towards a zero of y' is numerator / divisor.
struct ExtremumStep {
  Extended numerator;
  Extended divisor;
};

class ExtremumSteps {
 public:
  explicit ExtremumSteps(const RealFunctionState& state)
      : symbolic_(state.has_second_derivatives),
        y_(state.y()),
        dy_(state.function_of(state.dy.compiled)),
        ddy_(state.function_of(state.ddy.compiled)) {}

  std::optional<ExtremumStep> at(Extended x) const {
    if (!symbolic_) return from_differences(x);
    const Value slope = dy_(x);
    const Value bend = ddy_(x);
    if (!slope || !bend) return std::nullopt;
    return ExtremumStep{*slope, *bend};
  }

  // Has the sign of y'.
  Value operator()(Extended x) const {
    const auto step = at(x);
    return step ? step->numerator : Value();
  }

 private:
  std::optional<ExtremumStep> from_differences(Extended x) const {
    constexpr Extended H = 0.001L;
    const Value left = y_(x - H);
    const Value here = y_(x);
    const Value right = y_(x + H);
    if (!left || !here || !right) return std::nullopt;
    return ExtremumStep{H / 2 * (*right - *left), *left + *right - 2 * *here};
  }

  bool symbolic_;
  RealFunction y_, dy_, ddy_;
};

SearchResult stationary_point(const ExtremumSteps& steps, Real6 x) {
  for (int count = 0; count < MAX_EXTREMUM_STEPS; ++count) {
    const auto step = steps.at(x);
    if (!step) return {SearchOutcome::LeftDomain, x};
    if (abs(step->divisor) <= FLAT) return zero_nearby(steps, x);
    const Real6 next = x - step->numerator / step->divisor;
    if (!fits_real6(next)) break;
    if (abs(next - x) < EXTREMUM_STEP) return {SearchOutcome::Found, next};
    x = next;
  }
  return {SearchOutcome::Divergent, x};
}

}  // namespace

SearchResult newton_root(const RealFunction& y, Real6 start) {
  return found_if_exact(y, newton_zero(y, start, 0).result);
}

SearchResult bracket_root(const RealFunction& y, Real6 a, Real6 b) {
  return found_if_exact(y, bracket_zero(y, a, b));
}

SearchResult search_extremum(const RealFunctionState& state, Real6 start) {
  const ExtremumSteps steps(state);
  const SearchResult result = stationary_point(steps, start);
  if (result.outcome != SearchOutcome::Found) return result;

  const RealFunction y = state.y();
  const Value left = y(result.at - NEIGHBOURHOOD);
  const Value here = y(result.at);
  const Value right = y(result.at + NEIGHBOURHOOD);
  if (!left || !here || !right) return {SearchOutcome::LeftDomain, result.at};
  const bool is_minimum = *left > *here;
  // The neighbours lie beyond a narrow hump, and would pass it for a minimum.
  const Extended bend = steps.at(result.at).value_or(ExtremumStep{}).divisor;
  const bool bends_the_other_way = is_minimum ? bend < -FLAT : bend > FLAT;
  if ((*left - *here) * (*right - *here) <= 0 || bends_the_other_way) {
    return {SearchOutcome::NotOfThatKind, result.at};
  }
  return {SearchOutcome::Found, result.at, is_minimum ? PointKind::Minimum : PointKind::Maximum};
}

SearchResult search_inflection_point(const RealFunctionState& state, Real6 start) {
  const CurveDerivatives derivatives(state);
  const Function bend = [&](Extended at) {
    return derivatives.second_derivative_value(at, LEAST_DX);
  };
  const NewtonEnd end = newton_zero(bend, start, FLAT);
  SearchResult result = end.on_flat ? zero_nearby(bend, end.result.at) : end.result;
  // Newton's method creeps towards a double zero of y'' until it is too flat to go on.
  const Value bend_there = bend(result.at);
  const bool rests_on_zero = end.on_flat && bend_there && abs(*bend_there) < ZERO_VALUE;
  if (result.outcome != SearchOutcome::Found && !rests_on_zero) return result;

  const Value left = bend(result.at - NEIGHBOURHOOD);
  const Value right = bend(result.at + NEIGHBOURHOOD);
  if (!left || !right || !state.y()(result.at)) return {SearchOutcome::LeftDomain, result.at};
  const bool changes_sign = *left * *right < 0;
  return {changes_sign ? SearchOutcome::Found : SearchOutcome::NotOfThatKind, result.at,
          PointKind::Inflection};
}

FoundPoint found_point(const RealFunctionState& state, const SearchResult& result) {
  FoundPoint point{round_to_4_decimals(result.at), {}, {}};
  if (const Value x = state.x()(result.at)) point.x = round_to_4_decimals(*x);
  if (result.kind != PointKind::Root) {
    point.y = round_to_4_decimals(state.y()(result.at).value_or(0));
  }
  return point;
}

}  // namespace orvalto::real
