// The functions and comparisons of the formula language, and their codes in a compiled text.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/real6.h"

namespace orvalto {

struct FunctionCode {
  static constexpr char Sin = 'a';
  static constexpr char Cos = 'b';
  static constexpr char Tan = 'c';
  static constexpr char Cot = 'd';
  static constexpr char Arcsin = 'e';
  static constexpr char Arccos = 'f';
  static constexpr char Arctan = 'g';
  static constexpr char Arccot = 'h';
  static constexpr char Sinh = 'i';
  static constexpr char Cosh = 'j';
  static constexpr char Tanh = 'k';
  static constexpr char Coth = 'l';
  static constexpr char Exp = 'm';
  static constexpr char Ln = 'n';
  static constexpr char Sqrt = 'o';
  static constexpr char Abs = 'p';
  static constexpr char Sgn = 'q';
  static constexpr char Bo = 'r';
  static constexpr char Ent = 't';
};

struct FormulaFunction {
  std::string_view name;
  char code;
};

// A name stands before the shorter ones that it contains.
inline constexpr std::array<FormulaFunction, 19> FORMULA_FUNCTIONS{{
    {"ent", FunctionCode::Ent},       {"sgn", FunctionCode::Sgn},
    {"abs", FunctionCode::Abs},       {"sqrt", FunctionCode::Sqrt},
    {"ln", FunctionCode::Ln},         {"exp", FunctionCode::Exp},
    {"coth", FunctionCode::Coth},     {"tanh", FunctionCode::Tanh},
    {"cosh", FunctionCode::Cosh},     {"sinh", FunctionCode::Sinh},
    {"arccot", FunctionCode::Arccot}, {"arctan", FunctionCode::Arctan},
    {"arccos", FunctionCode::Arccos}, {"arcsin", FunctionCode::Arcsin},
    {"cot", FunctionCode::Cot},       {"tan", FunctionCode::Tan},
    {"cos", FunctionCode::Cos},       {"sin", FunctionCode::Sin},
    {"bo", FunctionCode::Bo},
}};

constexpr bool is_function_code(char c) {
  return (c >= FunctionCode::Sin && c <= FunctionCode::Bo) || c == FunctionCode::Ent;
}

// The name in lower case; empty for a character that is no function code.
constexpr std::string_view function_name(char code) {
  const auto* function = std::ranges::find(FORMULA_FUNCTIONS, code, &FormulaFunction::code);
  return function == FORMULA_FUNCTIONS.end() ? std::string_view() : function->name;
}

// The function whose name, in either case, begins the text; else null.
const FormulaFunction* function_named_at(std::string_view text);

// The letter of pi, and whether a character of a compiled text is this or a variable.
inline constexpr char PI_LETTER = 'O';
constexpr bool is_variable_letter(char c) {
  return c >= PI_LETTER && c <= 'Z';
}

// A compiled text ends with this.
inline constexpr char FORMULA_END = ',';

// bo(a<=b) is compiled to r(a$b$2): the digit is '1' plus the place of the sign in this list.
inline constexpr char COMPARISON_MARK = '$';
inline constexpr std::array<std::string_view, 6> COMPARISON_SIGNS{"<", "<=", "=", ">", ">=", "<>"};

// The value of one function (not bo); nothing outside the domain that the evaluator allows it.
std::optional<Extended> apply_function(char code, Extended x);

constexpr int formula_sign(Extended x) {
  return x > 0 ? 1 : x < 0 ? -1 : 0;
}

}  // namespace orvalto
