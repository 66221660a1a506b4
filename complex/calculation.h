// The complex calculator. A formula's text is rewritten operation by operation, each sub-result
// being written back as a name, until one name is left. Which operations those are depends on the
// text alone, so they are noted as steps, and a plot or a search repeats only the arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "complex/arithmetic.h"
#include "engine/formula/formula.h"
#include "kit/dialogs/parameters.h"

namespace orvalto::zeta {

// A formula that needs more complex sub-results at a time is too complicated.
inline constexpr int MAX_TEMPORARIES = 20;

enum class Fault : std::uint8_t {
  None,
  // Found in the text.
  Syntax,
  Exponent,
  TooComplicated,
  NoProposition,
  // Found in the values.
  Operation,
  RealPower,
  ExpOrLn,
};
std::string_view fault_message(Fault fault);

// A value, or why there is none.
template <typename Value>
struct Outcome {
  Value value{};
  Fault fault = Fault::None;

  bool ok() const { return fault == Fault::None; }
};

enum class Operation : std::uint8_t {
  Constant,
  RealFormula,
  Point,
  PointConjugate,
  Negate,
  Conjugate,
  Add,
  Subtract,
  Multiply,
  Divide,
  Power,
  Abs,
  Arg,
  Re,
  Im,
  Exp,
  Ln,
  Ent,
};

struct Step {
  Operation operation = Operation::Constant;
  // The earlier steps whose results it works on.
  int left = 0;
  int right = 0;
  // Whether the result is real whatever the values are; the real rules then hold for it.
  bool real = false;
  Complex constant;
  CompiledFormula formula;
  // Only a power of a real base may lack it, and takes `right` then.
  std::optional<Fraction> exponent;
};

struct Calculation {
  // The last one gives the result.
  std::vector<Step> steps;
  ParameterSet parameters;

  // Whether the formula holds neither i nor a z.
  bool purely_real() const;
  // n when the whole formula is a complex power with the exponent m/n, else 1.
  int root_count() const;
};

// A formula in i, p, q and those of the numbers z1, z2, ... that have a value.
Outcome<Calculation> rewrite_function(std::string_view text,
                                      std::span<const std::optional<Complex>> numbers);
// A formula in i, p, q and the point z = x + i*y.
Outcome<Calculation> rewrite_point_formula(std::string_view text);

// Whether the text names the number z1, z2, ... (counted from 1).
bool names_number(std::string_view text, int number);

// The value for the present p and q. A point is left in the formula variables X and Y.
Outcome<Complex> evaluate_complex_formula(const Calculation& calculation);
Outcome<Complex> evaluate_complex_formula(const Calculation& calculation, Complex point);

}  // namespace orvalto::zeta
