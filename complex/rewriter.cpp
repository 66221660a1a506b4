// From a typed formula to the steps of its calculation.
#include <algorithm>
#include <array>
#include <numeric>

#include "complex/calculation.h"
#include "engine/formula/decimal.h"
#include "engine/formula/formula_text.h"
#include "engine/formula/normal_text.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::zeta {
namespace {

// In the work text a function and a sub-result are one character each. They lie beyond all that
// can be typed, so none of them is ever read as syntax.
using WorkText = std::u16string;
// A function's code is this plus its place in FUNCTIONS, so RE, third in the table, is 0x102. The
// table must end below FIRST_NAME, because is_name tests only that lower bound.
constexpr char16_t FIRST_FUNCTION = 0x100;
constexpr char16_t FIRST_NAME = 0x200;

// take_symbol takes the first name that fits, so a name that begins with another one would have to
// stand before it in the table.
struct Function {
  std::string_view name;
  Operation operation;
};
constexpr auto FUNCTIONS = std::to_array<Function>({
    {"ABS", Operation::Abs},
    {"ARG", Operation::Arg},
    {"RE", Operation::Re},
    {"IM", Operation::Im},
    {"EXP", Operation::Exp},
    {"LN", Operation::Ln},
    {"ENT", Operation::Ent},
    {"SQRT", Operation::Power},
});
constexpr Fraction SQUARE_ROOT{1, 2};

struct Operator {
  char16_t sign;
  Operation operation;
};
// Worked off in this order, each from the left, they need no look at their neighbours.
constexpr auto OPERATORS = std::to_array<Operator>({
    {'/', Operation::Divide},
    {'*', Operation::Multiply},
    {'-', Operation::Subtract},
    {'+', Operation::Add},
});

// What the text tells about a sub-result.
struct SubResult {
  // True when the result occupies a temporary that apply_function may give back.
  bool temporary = false;
  // Its value, when it was written as an integer or as a quotient of such.
  std::optional<Fraction> fraction;
};

// Capitals without blanks, and a point for a decimal comma.
std::string normalize_complex_formula(std::string_view source) {
  // "2,5 * z1" becomes "2.5*Z1".
  std::string text = upper_case(remove_blanks(source));
  std::ranges::replace(text, ',', '.');
  return text;
}

// The text must convert to an integer and that integer must equal the value: "2" gives 2/1, "2.5"
// gives nothing.
std::optional<Fraction> integer_written_as(std::string_view number, Extended value) {
  bool failed = false;
  const int integer = text_to_int(number, failed);
  if (failed || integer != value) return std::nullopt;
  return Fraction{integer};
}

// Both must be whole, so 1/2/3 is no fraction, while 4/2/3 is 2/3 because 4/2 has been reduced to
// 2/1.
std::optional<Fraction> integer_quotient(std::optional<Fraction> a, std::optional<Fraction> b) {
  if (!a || !b || a->denominator != 1 || b->denominator != 1 || b->numerator == 0) {
    return std::nullopt;
  }
  // The divisor takes the sign of b, which keeps the denominator positive: 2 and -4 give the
  // divisor -2 and the fraction -1/2. It cannot be 0, as b is not.
  const int divisor = std::gcd(a->numerator, b->numerator) * (b->numerator < 0 ? -1 : 1);
  return Fraction{a->numerator / divisor, b->numerator / divisor};
}

// A position behind the end is allowed and is no name, so callers may ask about the next character
// without a check.
bool is_name(const WorkText& text, std::size_t position) {
  return position < text.size() && text[position] >= FIRST_NAME;
}

// After a fault it stops at the next chance; the first fault is the one reported.
class Rewriter {
 public:
  // With the point, z is the place being evaluated, and X and Y may be used. Without it, z must be
  // followed by the number of a stored value.
  enum class WithPoint : bool { No, Yes };

  Rewriter(std::span<const std::optional<Complex>> numbers, WithPoint with_point)
      : numbers_(numbers), with_point_(with_point == WithPoint::Yes) {}

  // The operands become steps first, from left to right, and the operations follow as brackets and
  // operators are reduced. A step therefore refers only to steps before it. On a fault the
  // calculation returned may be half built, so the fault must be looked at first.
  Outcome<Calculation> rewrite(std::string_view source) {
    const std::string text = normalize_complex_formula(source);
    if (check_typed_text(text) != SyntaxError::None || !brackets_balanced(text)) {
      return {.fault = Fault::Syntax};
    }
    WorkText work;
    for (std::string_view rest = text; ok() && !rest.empty();) work += take_symbol(rest);
    while (ok() && work.find(')') != WorkText::npos) reduce_innermost_bracket(work);
    if (ok()) reduce_flat_expression(work);
    // The peak counts, not what is left at the end, since temporaries can be given back on the
    // way.
    if (ok() && most_temporaries_ > MAX_TEMPORARIES) fail(Fault::TooComplicated);
    return {calculation_, fault_};
  }

 private:
  using Name = char16_t;

  bool ok() const { return fault_ == Fault::None; }

  // The 0 returned is not a name. index_of would turn it into a negative index, so ok() has to be
  // tested before the result is used as an operand.
  Name fail(Fault fault) {
    if (ok()) fault_ = fault;
    return 0;
  }

  // ---- Sub-results ----

  static int index_of(Name name) { return name - FIRST_NAME; }
  bool is_real(Name name) const { return calculation_.steps[index_of(name)].real; }
  SubResult facts_of(Name name) const { return results_[index_of(name)]; }

  // Steps and results grow together, which lets one index serve both. The name is formed after the
  // push: the first step gets 0x200.
  Name add(const Step& step, SubResult facts = {}) {
    calculation_.steps.push_back(step);
    results_.push_back(facts);
    return static_cast<Name>(FIRST_NAME + results_.size() - 1);
  }

  // The same for the result of an operation: a complex one takes a new temporary.
  Name add_result(const Step& step, std::optional<Fraction> fraction = {}) {
    // Only ABS, ARG, RE and IM lower the count again. In abs(z1*z2)+abs(z1-z2) each bracket takes
    // one temporary and gives it back, so the peak is 1.
    if (!step.real) most_temporaries_ = std::max(most_temporaries_, ++temporaries_);
    return add(step, {!step.real, fraction});
  }

  // ---- Operands ----

  char16_t take_symbol(std::string_view& rest) {
    const auto take = [&rest](std::size_t length) {
      const std::string_view taken = rest.substr(0, length);
      rest.remove_prefix(taken.size());
      return taken;
    };
    for (std::size_t k = 0; k < FUNCTIONS.size(); ++k) {
      if (!rest.starts_with(FUNCTIONS[k].name)) continue;
      take(FUNCTIONS[k].name.size());
      return static_cast<char16_t>(FIRST_FUNCTION + k);
    }
    // The whole call, up to the bracket that closes the one at index 2, is compiled as one real
    // formula. Its brackets and operators never reach the work text.
    if (rest.starts_with("BO(")) return name_real_formula(take(closing_bracket(rest, 2) + 1));
    if (is_digit(rest.front()) || rest.front() == '.') {
      return name_number(take(number_length(rest)));
    }

    const std::string_view symbol = take(1);
    if (is_one_of(symbol.front(), "()+-*/^")) return symbol.front();
    switch (symbol.front()) {
      case 'I':
      case 'U': return add({.constant = {0, 1}});
      case 'Z': return name_z(rest);
      case PI_SIGN: return add({.real = true, .constant = PI});
      default: return name_real_formula(symbol);
    }
  }

  Name name_number(std::string_view number) {
    CompiledFormula compiled;
    if (compile_formula("", number, compiled)) return fail(Fault::Syntax);
    const Extended value = evaluate_formula(compiled);
    return add({.real = true, .constant = value}, {.fraction = integer_written_as(number, value)});
  }

  // A nonzero answer from compile_formula means failure. The parameters found are collected over
  // the whole text in calculation_.parameters.
  Name name_real_formula(std::string_view text) {
    Step step{.operation = Operation::RealFormula, .real = true};
    if (compile_formula(with_point_ ? "PQXY" : "PQ", text, step.formula)) {
      return fail(Fault::Syntax);
    }
    calculation_.parameters |= parameters_in_compiled(step.formula);
    return add(step);
  }

  // `rest` is the text behind a "Z".
  Name name_z(std::string_view& rest) {
    // An underscore behind z, or behind the digit of a stored number, asks for the conjugate: "z_"
    // or "z1_". The conjugate takes a temporary, the plain value does not.
    const bool conjugate = rest.starts_with('_');
    if (with_point_) {
      rest.remove_prefix(conjugate ? 1 : 0);
      if (!conjugate) return add({.operation = Operation::Point});
      return add_result({.operation = Operation::PointConjugate});
    }
    const Name name = name_stored_number(rest);
    // After a fault the name is 0 and must not reach index_of.
    if (!ok() || !rest.starts_with('_')) return name;
    rest.remove_prefix(1);
    return add_result({.operation = Operation::Conjugate, .left = index_of(name)});
  }

  Name name_stored_number(std::string_view& rest) {
    // A missing digit and "0" both give -1, which as an unsigned number is huge and fails the
    // range test. Only one digit is taken: "z12" is z1 followed by 2, which is later refused as
    // two names without an operator.
    const auto index = static_cast<std::size_t>(rest.empty() ? -1 : rest.front() - '1');
    const std::optional<Complex> value = index < numbers_.size() ? numbers_[index] : std::nullopt;
    if (!value) return fail(Fault::Syntax);
    rest.remove_prefix(1);
    // Not marked real even if its imaginary part is 0, so a power of it needs an exponent that is
    // a known fraction.
    return add({.constant = *value});
  }

  // ---- Operations ----

  // A sign takes no temporary of its own.
  Name negate(Name name) {
    // The facts move on to the new name, because the old one leaves the text. A temporary is thus
    // still given back only once, and z1^(-2) keeps its exponent -2/1.
    SubResult facts = facts_of(name);
    if (facts.fraction) facts.fraction->numerator *= -1;
    return add({.operation = Operation::Negate, .left = index_of(name), .real = is_real(name)},
               facts);
  }

  Name combine(Operation operation, Name a, Name b) {
    const Step step{operation, index_of(a), index_of(b), is_real(a) && is_real(b)};
    // Only division keeps a fraction. z1^(1/2) is accepted, but z1^(1+1) is a fault, as the sum is
    // no longer known to be an integer.
    if (operation != Operation::Divide) return add_result(step);
    return add_result(step, integer_quotient(facts_of(a).fraction, facts_of(b).fraction));
  }

  Name raise(Name base, Name exponent) {
    Step step{Operation::Power, index_of(base), index_of(exponent), is_real(base)};
    step.exponent = facts_of(exponent).fraction;
    // Without a known fraction both base and exponent must be real: 2^2.5 passes, z1^2.5 does not,
    // though z1^(5/2) does.
    if (!step.exponent && !(step.real && is_real(exponent))) return fail(Fault::Exponent);
    return add_result(step);
  }

  // SQRT is a power with the fixed exponent 1/2. EXP, LN and SQRT are real when their content is,
  // and ENT accepts real content only.
  Name apply_function(Operation operation, Name content) {
    Step step{.operation = operation, .left = index_of(content), .real = is_real(content)};
    switch (operation) {
      case Operation::Power: step.exponent = SQUARE_ROOT; break;
      case Operation::Exp:
      case Operation::Ln: break;
      case Operation::Ent: return step.real ? add_result(step) : fail(Fault::Syntax);
      default:
        // The result is real, and the content's temporary is given back.
        step.real = true;
        if (facts_of(content).temporary) --temporaries_;
    }
    return add_result(step);
  }

  // ---- Rewriting ----

  // Carries out a sign that stands at this position, before a name.
  void reduce_sign(WorkText& text, std::size_t position) {
    // One sign only: in "--a" no name follows the first minus, which is then refused as an
    // operator without a left side.
    if (!is_name(text, position + 1)) return;
    if (text[position] == '-') {
      text.replace(position, 2, 1, negate(text[position + 1]));
    } else if (text[position] == '+') {
      text.erase(position, 1);
    }
  }

  bool stands_between_names(const WorkText& text, std::size_t position) {
    // Position 0 is tested first, because position - 1 would wrap around.
    if (position == 0 || !is_name(text, position - 1) || !is_name(text, position + 1)) {
      fail(Fault::Syntax);
    }
    // Also false after an earlier fault, which ends the loops of the callers.
    return ok();
  }

  void reduce_powers(WorkText& text) {
    for (std::size_t at = text.find('^'); at != WorkText::npos; at = text.find('^')) {
      // The sign of an exponent is carried out first, so in a^-b^c too the second ^ stands two
      // places behind the first and is noticed.
      reduce_sign(text, at + 1);
      // a^b^c has two readings, and the user must say which.
      if (text.find('^', at + 1) == at + 2) fail(Fault::Syntax);
      if (!stands_between_names(text, at)) return;
      text.replace(at - 1, 3, 1, raise(text[at - 1], text[at + 1]));
    }
  }

  // A text without brackets; the name of its value.
  Name reduce_flat_expression(WorkText text) {
    // Powers come before the leading sign: -2^2 is -(2^2) = -4. A sign behind another operator is
    // not handled, so 2*-3 is a fault and 2*(-3) is not.
    reduce_powers(text);
    reduce_sign(text, 0);
    // With minus before plus, 7-2+1 becomes 5+1 = 6, and 7+2-1 becomes 7+1 = 8. With plus first,
    // 7-2+1 would turn into 7-3 = 4.
    for (const auto& [sign, operation] : OPERATORS) {
      for (std::size_t at = text.find(sign); at != WorkText::npos; at = text.find(sign)) {
        if (!stands_between_names(text, at)) return 0;
        text.replace(at - 1, 3, 1, combine(operation, text[at - 1], text[at + 1]));
      }
    }
    // Exactly one name must be left. Empty brackets, "2z" and a function without brackets all end
    // here as syntax faults.
    return text.size() == 1 && is_name(text, 0) ? text.front() : fail(Fault::Syntax);
  }

  // The first closing bracket and the last opening one before it have no bracket between them. The
  // text must be balanced, which rewrite has checked.
  void reduce_innermost_bracket(WorkText& text) {
    const std::size_t close = text.find(')');
    std::size_t start = text.rfind('(', close);
    Name name = reduce_flat_expression(text.substr(start + 1, close - start - 1));
    if (ok() && start > 0 && text[start - 1] >= FIRST_FUNCTION && !is_name(text, start - 1)) {
      // Moving start back by one makes the replacement below swallow the function's character
      // along with the brackets.
      name = apply_function(FUNCTIONS[text[--start] - FIRST_FUNCTION].operation, name);
    }
    text.replace(start, close + 1 - start, 1, name);
  }

  // A view of the caller's values, which must outlive the Rewriter. With the point it stays
  // unread, so rewrite_point_formula passes an empty one.
  std::span<const std::optional<Complex>> numbers_;
  bool with_point_;
  Calculation calculation_;
  std::vector<SubResult> results_;  // one for each step
  int temporaries_ = 0;
  int most_temporaries_ = 0;
  Fault fault_ = Fault::None;
};

}  // namespace

Outcome<Calculation> rewrite_function(std::string_view text,
                                      std::span<const std::optional<Complex>> numbers) {
  return Rewriter(numbers, Rewriter::WithPoint::No).rewrite(text);
}

Outcome<Calculation> rewrite_point_formula(std::string_view text) {
  return Rewriter({}, Rewriter::WithPoint::Yes).rewrite(text);
}

bool names_number(std::string_view text, int number) {
  return contains(normalize_complex_formula(text), concat('Z', number));
}

}  // namespace orvalto::zeta
