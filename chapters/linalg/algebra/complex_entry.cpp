/*
 * Evaluates entries that may hold i by splitting them into sums, terms and factors, and leaves
 * each part without i to the real evaluator. The compiler checks the syntax of the whole entry
 * first, with p in place of i. The three value functions call each other for bracketed sums, and a
 * failure at any depth makes the whole entry fail.
 */
#include "chapters/linalg/algebra/complex_entry.h"

#include "engine/formula/formula.h"
#include "engine/formula/formula_text.h"
#include "kit/dialogs/value_input.h"

namespace orvalto::linalg::algebra {
namespace {

using Value = std::optional<ComplexNumber>;

bool is_imaginary_unit(std::string_view text, std::size_t position) {
  // At position 0 the index before it wraps round to the largest size_t, which the bounds test
  // turns into "no letter".
  const auto letter_at = [text](std::size_t i) { return i < text.size() && is_letter(text[i]); };
  return upper_case_letter(text[position]) == 'I' && !letter_at(position - 1) &&
         !letter_at(position + 1);
}

Value sum_value(std::string_view sum);

Value factor_value(std::string_view factor) {
  if (!has_imaginary_unit(factor)) return evaluate_term(factor);
  if (factor.size() == 1) return ComplexNumber(0, 1);
  const std::string_view inside = without_outer_brackets(factor);
  // A longer factor with i must be a bracketed sum. If no brackets come off, as with i^2, there is
  // no value.
  return inside.size() < factor.size() ? sum_value(inside) : std::nullopt;
}

// Works from left to right: -2*i/4 starts at -1, becomes -2, then -2i, then -0.5i. Division by
// zero gives nothing.
Value term_value(std::string_view term) {
  ComplexNumber product = term.starts_with('-') ? -1 : 1;
  if (is_one_of(term.front(), "+-")) term.remove_prefix(1);
  for (bool divide = false;;) {
    const std::size_t end = find_top_level(term, "*/");
    const Value factor = factor_value(term.substr(0, end));
    if (!factor || (divide && *factor == ComplexNumber())) return std::nullopt;
    product = divide ? product / *factor : product * *factor;
    if (end == NOT_FOUND) return product;
    divide = term[end] == '/';
    term.remove_prefix(end + 1);
  }
}

Value sum_value(std::string_view sum) {
  ComplexNumber total;
  for (const std::string_view term : split_terms(sum)) {
    const Value value = term_value(term);
    if (!value) return std::nullopt;
    total += *value;
  }
  return total;
}

}  // namespace

bool has_imaginary_unit(std::string_view text) {
  // The replacement is never an i itself, so any difference means that one was found.
  return as_real_formula(text) != text;
}

std::string as_real_formula(std::string_view text) {
  std::string formula(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_imaginary_unit(text, i)) formula[i] = 'p';
  }
  return formula;
}

std::optional<ComplexNumber> evaluate_complex_entry(std::string_view entry) {
  if (!has_imaginary_unit(entry)) return evaluate_term(entry);
  // Only a well-formed text is taken apart.
  CompiledFormula compiled;
  if (compile_formula("PQ", as_real_formula(entry), compiled)) return std::nullopt;
  const Value value = sum_value(entry);
  // The magnitude is tested, which bounds the real and the imaginary part together.
  return value && fits_real6(std::abs(*value)) ? value : std::nullopt;
}

}  // namespace orvalto::linalg::algebra
