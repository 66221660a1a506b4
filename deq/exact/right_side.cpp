/*
 * Multiplies a compiled formula out into terms by recursive descent, then gathers the terms into
 * summands. Sums are split into products, products into powers and powers into operands, where a
 * bracket leads back to a sum. After a fault the reader carries on with empty term lists, so its
 * result counts only once fault() has been checked. Final degrees and the number of summands are
 * tested at the end, because steps on the way may exceed them.
 */
#include "deq/exact/right_side.h"

#include <algorithm>
#include <cmath>

#include "deq/problem.h"
#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::deq {
namespace {

constexpr std::size_t MAX_SUMMANDS = 3;
constexpr int MAX_DEGREE = 5;
constexpr std::size_t MAX_COEFFICIENT_LENGTH = 59;
// On the way there: x^7/x^2 is allowed, but nested powers must not grow without end.
constexpr int MAX_INNER_POWER = 20;
// What is left of a sum below this fraction of its terms is their rounding.
constexpr Extended CANCELLED = 1e-12L;

// None must stay first: multiplying terms takes the larger of two waves, which has to be the one
// that is present.
enum class Wave : std::uint8_t { None, Cosine, Sine };

// factor * x^power * exp(rate*x) * wave(frequency*x)
struct Term {
  Extended factor = 1;
  int power = 0;
  Extended rate = 0;
  Wave wave = Wave::None;
  Extended frequency = 0;

  ComplexNumber exponent() const { return {rate, frequency}; }
  bool is_power_of_x() const { return rate == 0 && wave == Wave::None; }
  bool is_like(const Term& other) const {
    return power == other.power && wave == other.wave &&
           same_exponent(exponent(), other.exponent());
  }
};

// No two terms are alike, and none is 0.
using Terms = std::vector<Term>;

// Keeps the rule of Terms. For 0.1+0.2-0.3 the last step leaves a rest of about 1e-20, far below
// 1e-12 of 0.3, so the term is erased instead of surviving as noise.
void add_term(Terms& sum, const Term& term) {
  if (term.factor == 0) return;
  const auto like =
      std::ranges::find_if(sum, [&term](const Term& other) { return other.is_like(term); });
  if (like == sum.end()) return sum.push_back(term);
  like->factor += term.factor;
  if (std::abs(like->factor) < CANCELLED * std::abs(term.factor)) sum.erase(like);
}

// A factor of 0 gives an empty list, which is how zero is represented throughout.
Terms single(const Term& term) {
  Terms sum;
  add_term(sum, term);
  return sum;
}

// Each method gives the terms of a piece of the compiled text, and none after a fault.
class TermReader {
 public:
  RightSideFault fault() const { return fault_; }

  Terms sum(std::string_view text) {
    Terms result;
    for (std::string_view piece : split_terms(text)) {
      // The sign goes into the product as a starting factor, outside any power: -X^2 is -(X^2).
      const Extended sign = piece.starts_with('-') ? -1 : 1;
      if (piece.starts_with('-') || piece.starts_with('+')) piece.remove_prefix(1);
      for (const Term& term : product(piece, sign)) add_term(result, term);
    }
    return result;
  }

 private:
  // The first fault is kept, as later ones may only follow from the empty list returned here. That
  // list also stands for zero, so emptiness alone does not show a fault.
  Terms fail(RightSideFault fault = RightSideFault::WrongForm) {
    if (fault_ == RightSideFault::None) fault_ = fault;
    return {};
  }

  // Works from left to right: 6/2*X goes from 6 to 3 to 3*X. The length limit covers the constant
  // pieces of one product together, with one character for each operator between them.
  Terms product(std::string_view text, Extended sign) {
    Terms result = single({.factor = sign});
    std::size_t coefficient_length = 0;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(find_top_level(text, "*/", start), text.size());
      const std::string_view piece = text.substr(start, end - start);
      // A piece without X is evaluated whole, so the restrictions on powers and functions below
      // apply only to pieces that contain X.
      const bool is_constant = !contains(piece, 'X');
      if (is_constant) coefficient_length += piece.size() + (coefficient_length > 0 ? 1 : 0);
      const Terms factor = is_constant ? constant(piece) : power(piece);
      const bool divides = start > 0 && text[start - 1] == '/';
      result = multiplied(result, divides ? reciprocal(factor) : factor);
      start = end + 1;
    }
    if (coefficient_length > MAX_COEFFICIENT_LENGTH)
      return fail(RightSideFault::CoefficientTooLong);
    return result;
  }

  Terms constant(std::string_view text) {
    const std::optional<Extended> value = formula_value(concat(text, FORMULA_END));
    return value ? single({.factor = *value}) : fail(RightSideFault::NoValue);
  }

  Terms power(std::string_view text) {
    const std::size_t caret = find_top_level(text, "^");
    if (caret == NOT_FOUND) return operand(text);
    // Behind a function the power would belong to its argument.
    if (is_function_code(text.front())) return fail();
    const std::optional<int> exponent = parse_integer(text.substr(caret + 1));
    if (!exponent || *exponent < 0 || *exponent > MAX_INNER_POWER) return fail();
    const Terms base = operand(text.substr(0, caret));
    // Starts from 1, so the exponent 0 gives 1 without using the base. (X+1)^2 runs through 1 and
    // X+1 to X^2+2*X+1.
    Terms result = single({});
    for (int i = 0; i < *exponent; ++i) result = multiplied(result, base);
    return result;
  }

  Terms operand(std::string_view text) {
    if (text == "X") return single({.power = 1});
    const char code = text.front();
    if (code == '(') return sum(text.substr(1, text.size() - 2));
    if (code != FunctionCode::Exp && code != FunctionCode::Cos && code != FunctionCode::Sin) {
      return fail();
    }
    const Terms argument = operand(text.substr(1));
    // An argument that cancels to zero, as in exp(X-X), makes the sine 0 and the other two
    // functions 1.
    if (argument.empty()) return code == FunctionCode::Sin ? Terms() : single({});
    const Term& linear = argument.front();
    if (argument.size() > 1 || !linear.is_power_of_x() || linear.power != 1) return fail();
    if (code == FunctionCode::Exp) return single({.rate = linear.factor});
    // Frequencies are kept positive so that like terms are recognised: sin(-2*X) becomes -1 times
    // sin(2*X), while a cosine ignores the sign. The division below is sound because no stored
    // term has the factor 0.
    const Extended frequency = std::abs(linear.factor);
    if (code == FunctionCode::Cos) return single({.wave = Wave::Cosine, .frequency = frequency});
    return single(
        {.factor = linear.factor / frequency, .wave = Wave::Sine, .frequency = frequency});
  }

  // Only a single power of x can be inverted: 1/(2*X^2) becomes 0.5*x^-2. The negative power may
  // still be made up for by another factor of the product.
  Terms reciprocal(const Terms& divisor) {
    if (divisor.empty()) return fail(RightSideFault::NoValue);
    if (divisor.size() > 1 || !divisor.front().is_power_of_x()) return fail();
    return single({.factor = 1 / divisor.front().factor, .power = -divisor.front().power});
  }

  Terms multiplied(const Terms& left, const Terms& right) {
    Terms result;
    for (const Term& a : left) {
      for (const Term& b : right) {
        // Since two exponentials or two waves are refused just below, at most one side has a rate
        // and at most one a wave. The sums and the maximum therefore merely pick the one that is
        // there.
        const Term term{a.factor * b.factor, a.power + b.power, a.rate + b.rate,
                        std::max(a.wave, b.wave), a.frequency + b.frequency};
        const bool two_of_a_kind = a.rate * b.rate != 0 || a.frequency * b.frequency != 0;
        if (two_of_a_kind || std::abs(term.power) > MAX_INNER_POWER) return fail();
        if (!fits_real6(term.factor)) return fail(RightSideFault::NoValue);
        add_term(result, term);
      }
    }
    return result;
  }

  RightSideFault fault_ = RightSideFault::None;
};

}  // namespace

RightSide parse_right_side(std::string_view compiled) {
  if (compiled.ends_with(FORMULA_END)) compiled.remove_suffix(1);
  if (compiled.empty()) return {{}, RightSideFault::WrongForm};
  TermReader reader;
  const Terms terms = reader.sum(compiled);
  if (reader.fault() != RightSideFault::None) return {{}, reader.fault()};

  SummandSum summands;
  for (const Term& term : terms) {
    // Tested only now, when everything has been multiplied out: X^7/X^2 has come down to 5,
    // whereas 1/X is still negative and is refused.
    if (term.power < 0 || term.power > MAX_DEGREE) return {{}, RightSideFault::WrongForm};
    // A term without a wave has frequency 0, where the cosine is 1, so it can be entered as a
    // cosine.
    const ComplexNumber wave = term.wave == Wave::Sine ? SINE : COSINE;
    add_summand(summands, monomial(term.exponent(), wave, term.power), term.factor);
  }
  if (summands.size() > MAX_SUMMANDS) return {{}, RightSideFault::WrongForm};
  return {summands};
}

}  // namespace orvalto::deq
