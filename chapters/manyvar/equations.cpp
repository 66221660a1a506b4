#include "chapters/manyvar/equations.h"

#include <algorithm>
#include <cmath>

#include "engine/formula/formula_text.h"
#include "platform/text.h"

namespace orvalto::manyvar {
namespace {

constexpr Extended SOLVED_BELOW = 1e-8L;
// A search that follows a fading equation ends with a coordinate beyond this.
constexpr Extended FAR_OUT = 5;
// The part by which a coordinate may be off its solution; and one below this may stand for 0.
constexpr Extended LEEWAY = 1e-4L;
constexpr Extended ROUNDING_NOISE = 1e-18L;
constexpr Extended INWARD_FACTOR = 0.9L;

// Left minus right side of one equation.
struct Difference {
  std::string_view letters;
  std::string_view compiled;

  Value operator()(const SearchPoint& point) const {
    set_variables(letters, point);
    return value_of(compiled);
  }
};

bool is_far_out(const SearchPoint& point) {
  return std::ranges::any_of(point, [](Extended c) { return std::abs(c) > FAR_OUT; });
}

// By how much the leeway of all the coordinates can change the value that it has at the point.
Extended reach(const Difference& difference, const SearchPoint& point, Extended value) {
  Extended sum = 0;
  for (std::size_t k = 0; k < point.size(); ++k) {
    const auto change = [&](Extended factor) {
      SearchPoint beside = point;
      beside[k] *= factor;
      return std::abs(difference(beside).value_or(value) - value);
    };
    sum += std::max(change(1 - LEEWAY), change(1 + LEEWAY));
  }
  return sum;
}

// For a difference that is 0 all around the point. On the way to the origin a true one, like that
// of ent(x)=30, comes back at once; one that was only too small to be seen comes back slowly.
bool has_faded_away(const Difference& difference, SearchPoint point) {
  while (is_far_out(point)) {
    for (Real6& coordinate : point) coordinate *= INWARD_FACTOR;
    const Extended size = std::abs(difference(point).value_or(0));
    if (size > ROUNDING_NOISE) return size < SOLVED_BELOW;
  }
  return false;
}

bool vanishes_at(const Difference& difference, const SearchPoint& point) {
  const Value value = difference(point);
  if (!value) return false;
  const Extended within = reach(difference, point, *value);
  if (within > ROUNDING_NOISE) return std::abs(*value) <= within;
  return std::abs(*value) <= ROUNDING_NOISE && !has_faded_away(difference, point);
}

// With the coordinates up to this size taken as 0.
bool all_vanish(const ManyVarState& state, Extended zero_size) {
  SearchPoint point = state.unknowns;
  std::ranges::replace_if(
      point, [zero_size](Extended c) { return std::abs(c) <= zero_size; }, 0);
  return std::ranges::all_of(state.equation_differences, [&](const CompiledFormula& compiled) {
    return vanishes_at({state.function.letters, compiled}, point);
  });
}

}  // namespace

std::optional<std::string> squared_equation(std::string_view equation) {
  // An "=" inside brackets belongs to a comparison: bo(x>=0).
  const std::size_t sign = find_top_level(equation, "=");
  if (sign == NOT_FOUND || sign + 1 == equation.size()) return std::nullopt;
  return concat('(', left_minus_right(equation.substr(0, sign), equation.substr(sign + 1)), ")^2");
}

std::vector<CompiledFormula> equation_differences(std::string_view sum_of_squares) {
  std::vector<CompiledFormula> differences;
  for (const std::string_view square : split_terms(sum_of_squares)) {
    compile_formula(FORMULA_VARIABLE_LETTERS, square.substr(0, square.rfind('^')),
                    differences.emplace_back());
  }
  return differences;
}

bool equations_are_solved(const ManyVarState& state) {
  const Value sum_of_squares = state.function(state.unknowns);
  if (!sum_of_squares || *sum_of_squares > SOLVED_BELOW) return false;
  if (!is_far_out(state.unknowns) || all_vanish(state, 0)) return true;
  return std::ranges::any_of(state.unknowns, [&state](Extended coordinate) {
    return std::abs(coordinate) < LEEWAY && all_vanish(state, std::abs(coordinate));
  });
}

}  // namespace orvalto::manyvar
