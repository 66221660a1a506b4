#include "chapters/onevar/real/exponential.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

constexpr int MAX_PASSES = 4;

std::string call(char code, std::string_view argument) {
  return concat(code, '(', argument, ')');
}

// Of the function whose code stands at this position.
std::string_view argument_at(std::string_view text, std::size_t code) {
  return text.substr(code + 2, closing_bracket(text, code + 1) - code - 2);
}

template <typename Test>
bool any_logarithm(std::string_view text, Test test_argument) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == FunctionCode::Ln && test_argument(argument_at(text, at))) return true;
  }
  return false;
}

// v becomes exp(v), and v^n becomes exp(n*v); towards minus infinity v becomes (-exp(v)), and its
// power stays with the bracket.
std::string with_exponentials(std::string_view text, char letter, Side toward) {
  std::string result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != letter) {
      result += text[at];
    } else if (toward == Side::Left) {
      result += concat("(-", call(FunctionCode::Exp, concat(letter)), ')');
    } else if (text[at + 1] != '^') {
      result += call(FunctionCode::Exp, concat(letter));
    } else {
      const std::size_t end = text.find_first_not_of("0123456789", at + 3);
      result += call(FunctionCode::Exp, concat(text.substr(at + 2, end - at - 2), '*', letter));
      at = end - 1;
    }
  }
  return result;
}

// Whether the text is one call of the function with this code, or one bracket.
bool is_one_call(std::string_view text, char code) {
  return text.size() > 2 && text[0] == code && text[1] == '(' &&
         closing_bracket(text, 1) + 1 == text.size();
}

// The exp(z) that an argument comes down to, if any: abs(exp(z)), abs(-exp(z)) and -(-exp(z)) do.
std::optional<std::string_view> lone_exponential(std::string_view argument) {
  bool in_abs = false;
  for (;;) {
    argument = without_outer_brackets(argument);
    if (is_one_call(argument, FunctionCode::Abs)) {
      argument = argument.substr(2, argument.size() - 3);
      in_abs = true;
    } else if (argument.starts_with("-(-") && closing_bracket(argument, 1) + 1 == argument.size()) {
      argument = argument.substr(3, argument.size() - 4);
    } else if (in_abs && argument.starts_with('-')) {
      argument.remove_prefix(1);
    } else {
      break;
    }
  }
  if (!is_one_call(argument, FunctionCode::Exp)) return std::nullopt;
  return argument;
}

// ln(exp(z)) is z.
std::string logarithm_of(std::string_view argument) {
  const auto exponential = lone_exponential(argument);
  return exponential ? std::string(exponential->substr(1)) : call(FunctionCode::Ln, argument);
}

// What a/b*c divides a by: b/c.
std::string as_one_divisor(std::string_view rest) {
  std::string divisor(rest);
  for (std::size_t at = 0; (at = find_top_level(divisor, "*/", at)) != NOT_FOUND; ++at) {
    divisor[at] = divisor[at] == '*' ? '/' : '*';
  }
  return divisor;
}

// The first factor of a product gets a logarithm of its own, unless it could be negative.
std::string split_logarithm(std::string_view argument) {
  const std::size_t split = find_top_level(argument, "*/");
  if (split == NOT_FOUND || is_sum(argument) || argument.find_first_of("+-") < split) {
    return logarithm_of(argument);
  }
  const std::string first = logarithm_of(argument.substr(0, split));
  const std::string_view rest = argument.substr(split + 1);
  if (argument[split] == '*') return concat('(', first, '+', logarithm_of(rest), ')');
  return concat('(', first, '-', logarithm_of(as_one_divisor(rest)), ')');
}

// From the right, so that inner logarithms come first and the positions ahead stay valid.
void simplify_logarithms(std::string& text) {
  for (std::size_t at = text.size(); at-- > 0;) {
    if (text[at] != FunctionCode::Ln) continue;
    const std::string_view argument = argument_at(text, at);
    const std::size_t length = argument.size() + 3;
    // A power behind the bracket is part of the argument.
    if (text[at + length] == '^') continue;
    text.replace(at, length, split_logarithm(without_outer_brackets(argument)));
  }
}

}  // namespace

std::optional<RealFunction> substitute_exponential(const RealFunction& f, Passes passes, Side end) {
  const auto holds_variable = [&](std::string_view argument) {
    return contains(argument, f.letter);
  };
  const auto begins_with_variable = [&](std::string_view argument) {
    return argument.starts_with(f.letter);
  };
  if (!any_logarithm(f.compiled, holds_variable)) return std::nullopt;

  std::string text = f.compiled;
  for (int pass = 0; pass < MAX_PASSES; ++pass) {
    // After the first pass the variable runs towards plus infinity.
    text = with_exponentials(text, f.letter, pass == 0 ? end : Side::Right);
    simplify_logarithms(text);
    if (text.size() > MAX_TEXT_LENGTH) return std::nullopt;
    if (passes == Passes::One || !any_logarithm(text, begins_with_variable)) break;
  }
  return RealFunction{text, f.letter};
}

}  // namespace orvalto::real
