/*
 * Compiles a typed formula into the text that the evaluator works on. The source is checked as
 * typed, brought to its normal form and checked against the allowed letters; then Translator reads
 * it by recursive descent, from sums through powers down to operands, which lead back to sums
 * inside brackets. Each part is copied to the output as it is read, so a power can be rewritten in
 * place once its exponent is known. The outcome goes to the global error flag and text as well as
 * to the caller.
 */
#include <algorithm>

#include "engine/formula/decimal.h"
#include "engine/formula/formula.h"
#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "engine/formula/normal_text.h"
#include "platform/text.h"

namespace orvalto {
namespace {

constexpr int MAX_INTEGER_EXPONENT = 32750;

std::string_view message_of(SyntaxError error) {
  switch (error) {
    case SyntaxError::Brackets: return " Syntax error: in brackets!";
    case SyntaxError::TooManyBrackets: return " Syntax error! Too many brackets!";
    case SyntaxError::BracketsAndTooMany: return " Syntax error: in brackets! Too many brackets!";
    case SyntaxError::ExponentForm: return " Syntax error in the expression with E !";
    case SyntaxError::NumberTooLong: return " Syntax error: Number too long!";
    case SyntaxError::WrongVariable: return " Syntax error: Wrong variable!";
    case SyntaxError::Comparison: return " Syntax error in the function BO!";
    case SyntaxError::Power: return " Syntax error in the power function!";
    default: return " Syntax error!";
  }
}

bool is_integer(std::string_view text) {
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  return !text.empty() && std::ranges::all_of(text, is_digit);
}

bool is_odd_integer(std::string_view text) {
  return is_integer(text) && (text.back() - '0') % 2 == 1;
}

// An exponent in brackets that has no sign but a leading one can do without them in a product.
bool has_spare_brackets(std::string_view exponent) {
  // The search starts at 2 to pass over the bracket and a leading sign. So (-1/3) can lose its
  // brackets before "*ln(...)", but (1-x) cannot, because only the x would then be multiplied.
  return exponent.starts_with('(') && exponent.find_first_of("+-", 2) == NOT_FOUND;
}

std::string_view inside_brackets(std::string_view text) {
  return text.substr(1, text.size() - 2);
}

// base^exponent as exp(exponent*ln(base)). An odd root takes the base's magnitude instead, so that
// negative bases have one too.
std::string power_by_logarithm(std::string_view base, std::string_view exponent) {
  const auto call = [](char code, std::string_view argument) {
    return concat(code, '(', argument, ')');
  };
  const std::size_t slash = exponent.find('/');
  const std::string_view numerator = exponent.substr(0, slash);
  // An exponent that kept its brackets never counts as an odd root, since "(1" is not an integer.
  const bool odd_root =
      slash != NOT_FOUND && is_integer(numerator) && is_odd_integer(exponent.substr(slash + 1));
  const std::string logarithm = odd_root ? call(FunctionCode::Ln, call(FunctionCode::Abs, base))
                                         : call(FunctionCode::Ln, base);
  std::string power = call(FunctionCode::Exp, concat(exponent, '*', logarithm));
  // For the base -8, the exponent 1/3 gives exp(1/3*ln(8)) = 2 and then the sign, so -2. With 2/3
  // the numerator is even, no sign is added and the result is 4.
  if (odd_root && is_odd_integer(numerator)) power += '*' + call(FunctionCode::Sgn, base);
  return power;
}

// Checks the grammar of a normal text while copying it, and rewrites powers and comparisons.
// Every method reads one part, and is false when that has failed.
class Translator {
 public:
  explicit Translator(std::string_view text) : rest_(text) { out_.reserve(MAX_TEXT_LENGTH); }

  SyntaxError translate(CompiledFormula& compiled) {
    // Text left over after a complete sum, such as a stray closing bracket, is an error too. On
    // failure the caller's formula is not touched here.
    if (!sum() || !rest_.empty()) return error_;
    out_ += FORMULA_END;
    if (out_.size() > MAX_TEXT_LENGTH) return SyntaxError::General;
    compiled = out_;
    return SyntaxError::None;
  }

 private:
  // The end of the text reads as FORMULA_END, so looking ahead needs no test for it;
  // copy_character does need a character to be left.
  char next() const { return rest_.empty() ? FORMULA_END : rest_.front(); }

  bool fail(SyntaxError error) {
    error_ = error;
    return false;
  }

  void copy_character() {
    out_ += rest_.front();
    rest_.remove_prefix(1);
  }

  bool copy_if(char c) {
    if (next() != c) return false;
    copy_character();
    return true;
  }

  bool copy_sign() { return copy_if('+') || copy_if('-'); }

  bool sum() {
    copy_sign();
    // All four operators are treated alike, because only the grammar is checked here and the order
    // of the text is kept. A sign is accepted at the start of a sum but not behind an operator, so
    // 2*-3 fails.
    do {
      if (!power()) return false;
    } while (copy_sign() || copy_if('*') || copy_if('/'));
    return true;
  }

  bool operand() {
    const char first = next();
    if (is_variable_letter(first)) return copy_if(first);
    if (first == FunctionCode::Bo) return comparison();
    if (first == '^') return fail(SyntaxError::Power);
    if (is_function_code(first)) copy_character();
    // A function code may be followed by a bracket or by a plain number, but not by a variable
    // without brackets.
    return copy_if('(') ? sum() && copy_if(')') : number();
  }

  bool number() {
    // The whole run of digits and points is taken at once, so 1.2.3 is refused for its second
    // point instead of ending after 1.2.
    const std::string_view text = rest_.substr(0, number_length(rest_));
    if (text.empty() || std::ranges::count(text, '.') > 1) return false;
    out_ += text;
    rest_.remove_prefix(text.size());
    return true;
  }

  bool comparison() {
    const auto at_boundary = [this] { return is_one_of(next(), "<=>)"); };
    copy_character();
    if (!copy_if('(')) return false;
    if (at_boundary()) return fail(SyntaxError::Comparison);
    if (!sum()) return false;
    // Takes the whole run of signs, so that an unknown combination is refused as one sign and not
    // read as a known one with a rest.
    const std::string_view sign = rest_.substr(0, rest_.find_first_not_of("<=>"));
    const auto* known = std::ranges::find(COMPARISON_SIGNS, sign);
    if (known == COMPARISON_SIGNS.end()) return at_boundary() && fail(SyntaxError::Comparison);
    rest_.remove_prefix(sign.size());
    out_ += COMPARISON_MARK;
    if (at_boundary()) return fail(SyntaxError::Comparison);
    if (!sum()) return false;
    // The sign moves behind both sides as a digit, its place in COMPARISON_SIGNS counted from 1.
    // The order of that table is therefore part of the compiled form.
    out_ += {COMPARISON_MARK, static_cast<char>('1' + (known - COMPARISON_SIGNS.begin()))};
    return copy_if(')');
  }

  bool power() {
    const std::size_t base_start = out_.size();
    if (!operand()) return false;
    if (!copy_if('^')) return true;
    const std::size_t exponent_start = out_.size();
    const std::string_view before = rest_;
    if (rest_.empty() || is_one_of(next(), "*/)")) return fail(SyntaxError::Power);
    copy_sign();
    if (!operand()) return false;
    // a^b^c has two readings, and the user must say which.
    if (next() == '^') return fail(SyntaxError::Power);
    // The exponent as it was typed, found from how much of the text has been used up. The copy in
    // the output may differ by now, because powers inside the exponent have already been
    // rewritten.
    const std::string_view typed = before.substr(0, before.size() - rest_.size());
    // The brackets are ignored only for this test. An integer exponent without them stays in the
    // output as x^2, with no logarithm, so negative bases work.
    if (is_integer(without_one_pair(typed))) return check_integer_power(out_[base_start], typed);
    return rewrite_power(base_start, exponent_start, has_spare_brackets(typed));
  }

  static std::string_view without_one_pair(std::string_view exponent) {
    return exponent.starts_with('(') ? inside_brackets(exponent) : exponent;
  }

  // The evaluator takes an integer exponent as it stands, and only without brackets.
  bool check_integer_power(char base_code, std::string_view exponent) {
    if (base_code == FunctionCode::Bo) return fail(SyntaxError::Comparison);
    const auto value = parse_integer(exponent);
    const bool allowed = value && *value >= -MAX_INTEGER_EXPONENT && *value <= MAX_INTEGER_EXPONENT;
    return allowed || fail(SyntaxError::Power);
  }

  bool rewrite_power(std::size_t base_start, std::size_t exponent_start, bool drop_brackets) {
    // These views point into the output, so they hold only until the replacement below. With
    // "2*X^(1/3)" the base starts at 2 and the exponent at 4: the base is "X", one character
    // before the "^", and the exponent becomes "1/3".
    const std::string_view written = out_;
    const std::string_view base = written.substr(base_start, exponent_start - 1 - base_start);
    std::string_view exponent = written.substr(exponent_start);
    if (drop_brackets) exponent = inside_brackets(exponent);
    const bool fraction = find_top_level(exponent, "/") != NOT_FOUND;
    // Refuses a function directly under a fractional exponent, while one in brackets of its own
    // passes, since its base starts with "(". The test relies on the codes from Sin to Sgn being
    // consecutive.
    if (fraction && base.front() >= FunctionCode::Sin && base.front() <= FunctionCode::Sgn) {
      return false;
    }
    out_.replace(base_start, NOT_FOUND, power_by_logarithm(base, exponent));
    // Tested here as well, because each odd root doubles its base.
    return out_.size() < MAX_TEXT_LENGTH;
  }

  std::string_view rest_;
  std::string out_;
  // What is reported when a method returns false without calling fail.
  SyntaxError error_ = SyntaxError::General;
};

SyntaxError compile(std::string_view letters, std::string_view source, CompiledFormula& compiled) {
  if (const SyntaxError error = check_typed_text(source); error != SyntaxError::None) return error;
  const std::string text = normal_text(source);
  const SyntaxError error = check_normal_text(text, letters);
  return error == SyntaxError::None ? Translator(text).translate(compiled) : error;
}

}  // namespace

bool compile_formula(std::string_view letters, std::string_view source, CompiledFormula& compiled) {
  // π stays a variable in the compiled text, so its value has to be in the table before a formula
  // is evaluated.
  FormulaVariables[PI_LETTER] = PI;
  const SyntaxError error = compile(letters, source, compiled);
  // The result is true for an error, not for success. The error text is set in both cases, so it
  // means something only while the flag is set.
  FormulaErrorFlag = error != SyntaxError::None;
  FormulaErrorText = message_of(error);
  // A failed compile leaves an empty formula, never the previous one.
  if (FormulaErrorFlag) compiled = FORMULA_END;
  return FormulaErrorFlag;
}

}  // namespace orvalto
