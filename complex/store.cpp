/*
 * Keeps z1 to z4 as texts from which their values are computed, and z5 as a value from which its
 * texts are made. When p or q changes, the numbers must be evaluated again before number_values
 * hands them to a formula. Results and solver solutions enter through separate functions, because
 * a solution may become one of the typed numbers. The parameter sets are gathered from the texts,
 * whether or not these have a value.
 */
#include "complex/store.h"

#include <algorithm>
#include <cmath>

#include "complex/calculation.h"
#include "complex/value_text.h"
#include "kit/dialogs/value_input.h"

namespace orvalto::zeta {
namespace {

constexpr Extended LARGEST_PART = 1e8L;

// A part of exactly 1e8 or -1e8 still counts. If either part has no value, the whole number has
// none.
std::optional<Extended> part_value(std::string_view text) {
  const std::optional<Extended> value = evaluate_term(text);
  return value && std::abs(*value) <= LARGEST_PART ? value : std::nullopt;
}

std::optional<Complex> value_of_texts(const ComplexSlot& slot) {
  const bool polar = slot.form == Form::Polar;
  const auto first = part_value(slot.first_text);
  const auto second = part_value(polar ? without_degree_sign(slot.second_text) : slot.second_text);
  if (!first || !second) return std::nullopt;
  // A y of -0 is no angle of -π.
  if (!polar) return Complex(*first, *second + 0);
  // "90°" becomes 90 * π / 180 = π/2, while an angle without the sign is taken as radians. The
  // range test has been made on the number as typed, before this conversion.
  const bool in_degrees = slot.second_text.ends_with(DEGREE_SIGN);
  const Polar typed{*first, in_degrees ? *second * PI / 180 : *second};
  const Complex value = convert_complex_form(typed);
  // The angle folded into -π..π stays, -π too; a negative r turns the number round.
  return typed.r > 0 ? with_angle_sign(value, typed.phi) : value;
}

// The texts are rounded to four decimals but the value is not: 0.123456 is shown as 0.1235 and
// kept in full.
ComplexSlot slot_of(Complex value) {
  return {Form::Cartesian, rounded_text(value.real()), rounded_text(value.imag()), value};
}

}  // namespace

// The result is a view into the argument's characters and must not outlive them.
std::string_view without_degree_sign(std::string_view phi_text) {
  if (phi_text.ends_with(DEGREE_SIGN)) phi_text.remove_suffix(1);
  return phi_text;
}

void evaluate_number_texts(ComplexState& state) {
  for (ComplexSlot& slot : state.numbers) slot.value = value_of_texts(slot);
}

// Missing numbers leave gaps: with two of them, places 0 and 1 are filled, 2 and 3 hold nothing,
// and z5 is still the last.
NumberValues number_values(const ComplexState& state) {
  NumberValues values;
  std::ranges::transform(state.numbers, values.begin(), &ComplexSlot::value);
  values.back() = state.result.value;
  return values;
}

void store_result(ComplexState& state, Complex value) {
  state.result = slot_of(value);
}

void store_solution(ComplexState& state, Complex solution) {
  // Like a typed number, which its texts are.
  const ComplexSlot slot = slot_of({solution.real(), solution.imag() + 0});
  // Comparing texts makes one solution of two searches that end at 1.99999 and 2.00001, as both
  // read "2".
  const auto is_same = [&slot](const ComplexSlot& other) {
    return other.value && other.form == slot.form && other.first_text == slot.first_text &&
           other.second_text == slot.second_text;
  };
  if (std::ranges::any_of(state.numbers, is_same) || is_same(state.result)) return;
  if (state.numbers.size() < MAX_COMPLEX_NUMBERS) {
    state.numbers.push_back(slot);
    // Gives the new number the value of its rounded texts, so 1.99999 becomes exactly 2.
    evaluate_number_texts(state);
  } else {
    state.result = slot;
  }
}

bool result_is_function_value(const ComplexState& state) {
  const Outcome<Calculation> function = rewrite_function(state.function, number_values(state));
  if (!state.result.value || !function.ok()) return false;
  // The z5 that such a function was given has been replaced by its value.
  if (names_number(state.function, RESULT_NUMBER)) return true;
  // The comparison is exact, which works because store_result keeps z5 unrounded.
  const Outcome<Complex> present = evaluate_complex_formula(function.value);
  return present.ok() && present.value == state.result.value;
}

std::span<const std::string> listed_propositions(const ComplexData& data) {
  return {data.propositions.begin(), std::ranges::find(data.propositions, "")};
}

ParameterSet parameters_of_numbers(const ComplexData& data) {
  ParameterSet used;
  for (const ComplexSlot& slot : data.numbers) {
    used |= parameters_in_text(slot.first_text) | parameters_in_text(slot.second_text);
  }
  return used;
}

ParameterSet parameters_in_use(const ComplexState& state) {
  ParameterSet of_propositions;
  for (const std::string& text : listed_propositions(state)) {
    of_propositions |= parameters_in_text(text);
  }
  // If the propositions use p and q and only p is given, this set is {q}, and taking it away below
  // leaves {p}.
  const ParameterSet without_value = of_propositions.without(state.given);
  return parameters_of_numbers(state) | parameters_in_text(state.function) |
         of_propositions.without(without_value);
}

}  // namespace orvalto::zeta
