// The innermost bracket is replaced by a numbered placeholder again and again; what is left between
// the placeholders needs only the sum, product and power rules. At the end the placeholders are
// expanded back into text.
#include "engine/symbolic/derivative.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "engine/symbolic/display_form.h"
#include "engine/symbolic/simplifier.h"
#include "engine/symbolic/terms.h"
#include "platform/text.h"

namespace orvalto {
namespace symbolic {
namespace {

using Code = FunctionCode;

// A derivative that goes beyond one of these is refused. The lengths are those of tidied texts.
constexpr std::size_t MAX_PREPARED_LENGTH = MAX_TEXT_LENGTH - 1;
constexpr std::size_t MAX_DERIVED_LENGTH = 245;
constexpr std::size_t MAX_DISPLAY_LENGTH = 252;
constexpr std::size_t MAX_SLOTS = 30;
constexpr int MAX_DIFFERENTIATED_EXPONENT = 32767;

// A placeholder is one of these letters and a two-digit number.
constexpr char SLOT_TEXT = 'D';
constexpr char SLOT_DERIVATIVE = 'F';
constexpr char COMPARISON = 'K';
constexpr std::size_t PLACEHOLDER_LENGTH = 3;
// Numbering starts at 10 so that an index below 90 has exactly two digits: slot 0 is D10 and slot
// 29 is D39.
constexpr std::size_t FIRST_NUMBER = 10;

// The derivative f'(u) alone; apply_chain_rule adds the factor u'. A pattern holds exactly one
// "#", since only the first is replaced.
struct OuterDerivative {
  char function;
  std::string_view pattern;
};

// "#" stands for the argument. The step functions sgn and ent have the derivative 0.
constexpr auto OUTER_DERIVATIVES = std::to_array<OuterDerivative>({
    {Code::Sin, "b(#)"},
    {Code::Cos, "-a(#)"},
    {Code::Tan, "1/(b(#))^2"},
    {Code::Cot, "-1/(a(#))^2"},
    {Code::Arcsin, "1/o(1-(#)^2)"},
    {Code::Arccos, "-1/o(1-(#)^2)"},
    {Code::Arctan, "1/(1+(#)^2)"},
    {Code::Arccot, "-1/(1+(#)^2)"},
    {Code::Sinh, "j(#)"},
    {Code::Cosh, "i(#)"},
    {Code::Tanh, "1/(j(#))^2"},
    {Code::Coth, "-1/(i(#))^2"},
    {Code::Exp, "m(#)"},
    {Code::Ln, "1/(#)"},
    {Code::Sqrt, "1/2/o(#)"},
    {Code::Abs, "q(#)"},
});

// A sub-expression and its derivative; both may hold the placeholders of earlier slots.
struct Slot {
  // For a bracket this includes its own parentheses, for a call the function code too.
  std::string text;
  // Empty for a constant.
  Sum derivative;
};

struct DifferentiationState {
  char letter;
  std::vector<Slot> slots;
  std::vector<std::string> comparisons;
  // Once set it stays set. The helpers go on with makeshift results, and compiled_derivative drops
  // them when it tests the flag.
  bool failed = false;
};

// A product in the making, and its derivative.
struct Operand {
  Term value;
  Sum derivative;
};

std::string placeholder(char kind, std::size_t index) {
  return concat(kind, FIRST_NUMBER + index);
}

// Reads only the first three characters, so more text may follow: "D12*X" gives 12 - 10 = 2.
std::size_t index_of(std::string_view placeholder_text) {
  return (placeholder_text[1] - '0') * 10 + (placeholder_text[2] - '0') - FIRST_NUMBER;
}

void append(Sum& sum, const Sum& more) {
  sum.insert(sum.end(), more.begin(), more.end());
}

// Returns the placeholder. Equal texts share a slot.
std::string take_slot(DifferentiationState& state, std::string text, Sum derivative) {
  // A text that is not found gives the index slots.size(), so MAX_SLOTS means that the text is new
  // and the list is full; a known text is still served from a full list. The "1" merely keeps the
  // formula readable until the caller sees `failed`.
  const std::size_t index = std::ranges::find(state.slots, text, &Slot::text) - state.slots.begin();
  if (index == MAX_SLOTS) {
    state.failed = true;
    return "1";
  }
  if (index == state.slots.size()) state.slots.push_back({std::move(text), std::move(derivative)});
  return placeholder(SLOT_TEXT, index);
}

// An empty sum means 0, here for other letters, comparisons and constant slots. A slot that varies
// answers with its F placeholder instead of its whole derivative, which keeps the texts in between
// short.
Sum differentiate_base(const DifferentiationState& state, const std::string& base) {
  if (base.starts_with(state.letter)) return {Term{}};
  if (!base.starts_with(SLOT_TEXT) || state.slots[index_of(base)].derivative.empty()) return {};
  return {term_of({placeholder(SLOT_DERIVATIVE, index_of(base))})};
}

// Turns u^n into n*u^(n-1)*u': for X^3 the outer part is 3*X^2 and u' is 1.
Operand apply_power_rule(DifferentiationState& state, const Factor& power) {
  if (std::abs(power.exponent) > MAX_DIFFERENTIATED_EXPONENT) state.failed = true;
  Term outer = term_of({power.base, power.exponent - 1});
  multiply(outer, whole_number(power.exponent));
  Operand result{term_of(power), times(differentiate_base(state, power.base), outer)};
  // A power of the variable itself moves into a slot, so that a later product rule handles one
  // placeholder instead of X^3.
  if (power.base.starts_with(state.letter) && std::abs(power.exponent) > 1) {
    result.value = term_of({take_slot(state, term_text(result.value), result.derivative)});
  }
  return result;
}

// Forms a'*b + b'*a and then hides a*b behind a slot that carries this sum. The next factor thus
// meets a single placeholder, and a long product is worked off pair by pair.
Operand apply_product_rule(DifferentiationState& state, const Operand& a, const Operand& b) {
  Operand result{a.value, times(a.derivative, b.value)};
  append(result.derivative, times(b.derivative, a.value));
  multiply(result.value, b.value);
  result.value = term_of({take_slot(state, term_text(result.value), result.derivative)});
  return result;
}

Sum differentiate_term(DifferentiationState& state, const Term& term) {
  const auto is_constant = [&](const Factor& factor) {
    return differentiate_base(state, factor.base).empty();
  };
  // A term without factors passes this test too, so front() below is reached only when there is a
  // factor.
  if (std::ranges::all_of(term.factors, is_constant)) return {};

  Operand product = apply_power_rule(state, term.factors.front());
  // The coefficient enters as a constant first operand, so 3*X^2 gives 2*X times 3. A mere sign
  // would waste a slot; it is multiplied in at the end instead.
  if (!term.coefficient.is_unit()) {
    product = apply_product_rule(state, {.value = {term.coefficient}}, product);
  }
  for (auto factor = term.factors.begin() + 1; factor != term.factors.end(); ++factor) {
    product = apply_product_rule(state, product, apply_power_rule(state, *factor));
  }
  if (!term.coefficient.is_unit()) return product.derivative;
  return times(product.derivative, {term.coefficient});
}

// The text has no brackets.
Sum differentiate_flat_expression(DifferentiationState& state, std::string_view text) {
  Sum derivative;
  for (const Term& term : read_sum(text)) append(derivative, differentiate_term(state, term));
  return derivative;
}

// ln(a*b) is differentiated as ln(a)+ln(b) but never written so: a and b may both be negative.
Sum differentiate_logarithm_of_product(const DifferentiationState& state, const Term& product) {
  Sum derivative;
  // Each factor u^n adds n*u'/u, so ln(3*X^2) gives 2/X; the coefficient 3 is constant and adds
  // nothing.
  for (const Factor& factor : product.factors) {
    const Term outer{whole_number(factor.exponent), {{factor.base, -1}}};
    append(derivative, times(differentiate_base(state, factor.base), outer));
  }
  return derivative;
}

// The argument has no brackets.
Sum apply_chain_rule(DifferentiationState& state, char function, std::string_view argument) {
  const auto* outer = std::ranges::find(OUTER_DERIVATIVES, function, &OuterDerivative::function);
  if (outer == OUTER_DERIVATIVES.end()) return {};
  if (function == Code::Ln) {
    const std::optional<Term> product = read_single_term(argument);
    if (product) return differentiate_logarithm_of_product(state, *product);
  }
  const Sum inner = differentiate_flat_expression(state, argument);
  if (inner.empty()) return {};
  std::string text(outer->pattern);
  text.replace(text.find('#'), 1, argument);
  // For the sine of X^2 this reads "b(X^2)*(2*X)" back as terms. The brackets keep an inner
  // derivative of several terms together.
  return read_sum(concat(text, "*(", sum_text(inner), ')'));
}

// The placeholder for a bracket, or for a call, that has no brackets inside.
std::string reduce_bracket(DifferentiationState& state, const std::string& base) {
  const std::string_view content = inside(base);
  if (!is_bracket(base)) return take_slot(state, base, apply_chain_rule(state, base[0], content));
  // Brackets around a lone placeholder are dropped, which saves a slot; expand_placeholders puts
  // brackets around its content anyway.
  if (content.size() == PLACEHOLDER_LENGTH && is_one_of(content.front(), "DK")) {
    return std::string(content);
  }
  return take_slot(state, base, differentiate_flat_expression(state, content));
}

void reduce_brackets(DifferentiationState& state, std::string& text) {
  // The first ")" and the last "(" before it enclose an innermost pair. With X as the variable,
  // "a((X+1)^2)" becomes "a(D10^2)" and then "D11". Each round removes one pair, so the loop ends.
  // The brackets must be balanced, which prepare_for_differentiation has checked.
  for (std::size_t close = 0; !state.failed && (close = text.find(')')) != NOT_FOUND;) {
    std::size_t start = text.rfind('(', close);
    if (start > 0 && is_function_code(text[start - 1])) --start;
    const std::size_t length = close + 1 - start;
    text.replace(start, length, reduce_bracket(state, text.substr(start, length)));
  }
}

// A comparison is constant wherever it has a derivative.
void set_comparisons_aside(DifferentiationState& state, std::string& text) {
  // The leftmost comparison encloses those nested in it and is stored whole. This must come before
  // reduce_brackets, which would otherwise turn its inside into slots.
  for (std::size_t start = 0; (start = text.find(Code::Bo, start)) != NOT_FOUND;) {
    const std::size_t length = closing_bracket(text, start + 1) + 1 - start;
    state.comparisons.push_back(text.substr(start, length));
    text.replace(start, length, placeholder(COMPARISON, state.comparisons.size() - 1));
  }
}

// Leaves the text without its ",". After a failed call the caller holds a bare ",", which is no
// formula and has no derivative either.
bool prepare_for_differentiation(DifferentiationState& state, std::string& text) {
  if (text.size() < 2 || text.size() > MAX_TEXT_LENGTH || text.back() != FORMULA_END ||
      !brackets_balanced(text)) {
    return false;
  }
  simplify_expression(text);
  if (text.size() > MAX_PREPARED_LENGTH) return false;
  text.pop_back();
  set_comparisons_aside(state, text);
  return true;
}

// Each content returns in brackets, since its placeholder may stand under a power or in a product.
// The recursion ends because a slot refers only to slots filled before it.
std::string expand_placeholders(const DifferentiationState& state, std::string_view text) {
  std::string expanded;
  while (!text.empty()) {
    const char kind = text.front();
    if (kind != SLOT_TEXT && kind != SLOT_DERIVATIVE && kind != COMPARISON) {
      expanded += kind;
      text.remove_prefix(1);
      continue;
    }
    const std::size_t index = index_of(text);
    const std::string content = kind == COMPARISON  ? state.comparisons[index]
                                : kind == SLOT_TEXT ? state.slots[index].text
                                                    : sum_text(state.slots[index].derivative);
    expanded += concat('(', expand_placeholders(state, content), ')');
    text.remove_prefix(PLACEHOLDER_LENGTH);
  }
  return expanded;
}

std::optional<CompiledFormula> compiled_derivative(char letter, std::string text) {
  DifferentiationState state{.letter = upper_case_letter(letter)};
  if (!prepare_for_differentiation(state, text)) return std::nullopt;
  reduce_brackets(state, text);
  if (state.failed) return std::nullopt;
  const Sum derivative = differentiate_flat_expression(state, text);
  // Differentiating the flat remainder takes slots too, so the flag is tested a second time.
  if (state.failed) return std::nullopt;

  CompiledFormula derived = expand_placeholders(state, sum_text(derivative)) + FORMULA_END;
  simplify_expression(derived);
  if (derived.size() > MAX_DERIVED_LENGTH) return std::nullopt;
  return derived;
}

}  // namespace
}  // namespace symbolic

std::string differentiate_formula(char letter, std::string_view compiled,
                                  CompiledFormula& derived) {
  // Works on a copy, and `derived` is written only after the last use of `compiled`, so both may
  // share one string.
  const std::optional<CompiledFormula> derivative =
      symbolic::compiled_derivative(letter, std::string(compiled));
  std::string display;
  if (derivative) {
    display = *derivative;
    symbolic::to_display_form(display);
  }
  // A derivative that exists but is too long to show counts as a failure too, so both results are
  // given or refused together.
  DerivativeErrorFlag = !derivative || display.size() > symbolic::MAX_DISPLAY_LENGTH;
  if (DerivativeErrorFlag) {
    derived = FORMULA_END;
    return "";
  }
  derived = *derivative;
  return display;
}

}  // namespace orvalto
