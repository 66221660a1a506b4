/*
 * Converts right sides between the typed form, with derivatives as Y1 to Y4, and the stored form,
 * with one letter for each component. It also wraps the formula engine so that a failure becomes
 * an empty optional. Adopting a typed text goes in a fixed order: refuse the stored letters,
 * convert, compile, then store.
 */
#include "deq/problem.h"

#include "platform/text.h"

namespace orvalto::deq {
namespace {

// ZUVW, matched by index with DERIVATIVE_DIGITS: Y1 is Z and Y4 is W.
constexpr std::string_view DERIVATIVE_LETTERS = COMPONENT_LETTERS.substr(1);
constexpr std::string_view DERIVATIVE_DIGITS = "1234";

std::string with_component_letters(std::string_view capitals) {
  std::string text;
  for (const char character : capitals) {
    const std::size_t derivative = DERIVATIVE_DIGITS.find(character);
    // A digit names a derivative when it directly follows a Y: Y1+2 becomes Z+2, and Y12 becomes
    // Z2.
    if (text.ends_with('Y') && derivative != std::string_view::npos) {
      text.back() = DERIVATIVE_LETTERS[derivative];
    } else {
      text += character;
    }
  }
  return text;
}

}  // namespace

std::string OdeProblem::allowed_letters() const {
  return concat("PQX", COMPONENT_LETTERS.substr(0, order));
}

std::optional<CompiledFormula> compiled_text(std::string_view letters, std::string_view text) {
  CompiledFormula compiled;
  // compile_formula returns true on failure.
  if (compile_formula(letters, text, compiled)) return std::nullopt;
  return compiled;
}

std::optional<Extended> formula_value(std::string_view compiled) {
  const Extended value = evaluate_formula(compiled);
  if (FormulaErrorFlag) return std::nullopt;
  return value;
}

bool adopt_edit_text(OdeProblem& problem) {
  const std::string capitals = upper_case(problem.edit_text);
  if (capitals.find_first_of(DERIVATIVE_LETTERS) != std::string::npos) {
    FormulaErrorText = " Syntax error: Wrong variable!";
    return false;
  }
  const std::string right_side = with_component_letters(capitals);
  // Compiled before anything is stored, so a wrong text leaves right_side_texts as they were.
  if (!compiled_text(problem.allowed_letters(), right_side)) return false;
  // For order 3 the texts become Z, U and the typed right side.
  for (int i = 0; i + 1 < problem.order; ++i) problem.right_side_texts[i] = DERIVATIVE_LETTERS[i];
  problem.right_side_texts[problem.order - 1] = right_side;
  return true;
}

std::string with_derivative_names(std::string_view right_side) {
  std::string text;
  for (const char character : upper_case(right_side)) {
    const std::size_t derivative = DERIVATIVE_LETTERS.find(character);
    if (derivative == std::string_view::npos) {
      text += character;
    } else {
      text += {'Y', DERIVATIVE_DIGITS[derivative]};
    }
  }
  return text;
}

ParameterSet parameters_of(const OdeProblem& problem) {
  ParameterSet used;
  for (int i = 0; i < problem.order; ++i) {
    if (!problem.is_exact()) {
      used |= parameters_in_text(problem.right_side_texts[i]);
      continue;
    }
    for (int j = 0; j < problem.equation_count(); ++j) {
      used |= parameters_in_text(problem.linear[j].coefficients[i]);
      // Added again for each i, which changes nothing in a union.
      used |= parameters_in_text(problem.linear[j].inhomogeneity);
    }
  }
  return used;
}

}  // namespace orvalto::deq
