/*
 * Carries out the steps of a rewritten formula on numbers. The evaluation loop walks the list from
 * front to back and stores each result under its step's own index, so a step finds its operands
 * through `left` and `right`. The first step without a usable result ends it with a fault. Points
 * and real formulas read the shared formula variables, so the overload that takes a point sets X
 * and Y before it runs the same loop.
 */
#include "complex/calculation.h"

#include <algorithm>
#include <cmath>

namespace orvalto::zeta {
namespace {

using Result = std::optional<Complex>;

constexpr Extended LEAST_DIVISOR = 1e-8L;

// The flag tells about the latest evaluation, so it is read only after the value has been
// computed.
Result real_formula_value(const CompiledFormula& formula) {
  const Extended value = evaluate_formula(formula);
  return FormulaErrorFlag ? Result() : value;
}

// A real divisor is refused only when it is exactly 0, a complex one already when it is very
// short: 1/1e-9 is 1e9 in a real step and a fault in a complex one.
Result divide(const Step& step, Complex a, Complex b) {
  const bool undefined = step.real ? b.real() == 0 : modulus(b) < LEAST_DIVISOR;
  return undefined ? Result() : quotient(a, b);
}

// The same input depends on the step's kind: (-8)^(1/3) is -2 in a real step, but 1+1.732i in a
// complex one, with the angle π/3. An exponent that is no fraction comes as a computed value.
Result raise(const Step& step, Complex base, Complex exponent) {
  if (!step.exponent) return real_power(base.real(), exponent.real());
  if (step.real) return real_power(base.real(), *step.exponent);
  return power(base, *step.exponent);
}

Result carry_out(const Step& step, Complex a, Complex b) {
  switch (step.operation) {
    case Operation::Constant: return step.constant;
    case Operation::RealFormula: return real_formula_value(step.formula);
    case Operation::Point: return Complex(FormulaVariables['X'], FormulaVariables['Y']);
    // x-i*y, which has the angle π on the negative axis: 0 - 0 is +0.
    case Operation::PointConjugate:
      return Complex(FormulaVariables['X'], 0 - FormulaVariables['Y']);
    case Operation::Negate: return negative(a);
    // That of a number has the opposite angle: -π for one on the negative axis, which has π.
    case Operation::Conjugate: return std::conj(a);
    case Operation::Add: return sum(a, b);
    case Operation::Subtract: return sum(a, -b);
    case Operation::Multiply: return product(a, b);
    case Operation::Divide: return divide(step, a, b);
    case Operation::Power: return raise(step, a, b);
    case Operation::Abs: return modulus(a);
    case Operation::Arg: return argument(a);
    case Operation::Re: return a.real();
    case Operation::Im: return a.imag();
    case Operation::Exp: return exponential(a);
    // In a real step ln(-1) has no value, while a complex step gives it the value π*i.
    case Operation::Ln: return step.real && a.real() < 0 ? Result() : logarithm(a);
    case Operation::Ent: return std::floor(a.real());
  }
  return std::nullopt;
}

// False for a NaN too.
bool in_number_domain(Complex z) {
  return std::abs(z.real()) < REAL6_LIMIT && std::abs(z.imag()) < REAL6_LIMIT;
}

// Goes by the step alone, so a result that is too large gets the same fault as an undefined one.
Fault fault_of(const Step& step) {
  if (step.operation == Operation::Exp || step.operation == Operation::Ln) return Fault::ExpOrLn;
  return step.operation == Operation::Power && step.real ? Fault::RealPower : Fault::Operation;
}

}  // namespace

std::string_view fault_message(Fault fault) {
  switch (fault) {
    case Fault::None: return "";
    case Fault::Syntax: return " Syntax error!";
    case Fault::Exponent: return " Error in the power function!";
    case Fault::TooComplicated: return " Your function is too complicated!";
    case Fault::NoProposition: return " There is no proposition!";
    case Fault::Operation: return " Error!";
    case Fault::RealPower: return " The function is not defined!";
    case Fault::ExpOrLn: return " Fehler!";
  }
  return "";
}

// Also true for an empty list. The function dialog accepts a purely real function without a value,
// so this decides whether a failed calculation is offered for mending.
bool Calculation::purely_real() const {
  return std::ranges::all_of(steps, &Step::real);
}

// Needs at least one step, since it looks at the last.
int Calculation::root_count() const {
  const Step& last = steps.back();
  return !last.real && last.exponent ? last.exponent->denominator : 1;
}

Outcome<Complex> evaluate_complex_formula(const Calculation& calculation) {
  std::vector<Complex> values(calculation.steps.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Step& step = calculation.steps[i];
    // Steps without operands keep the indices 0. Reading them is harmless, as all places exist,
    // filled with 0, before the loop starts.
    const Result value = carry_out(step, values[step.left], values[step.right]);
    if (!value || !in_number_domain(*value)) return {.fault = fault_of(step)};
    // A real result has the angle 0 or π, whatever the signs of zeros in it.
    values[i] = step.real ? Complex(value->real() + 0) : *value;
  }
  return {values.back()};
}

Outcome<Complex> evaluate_complex_formula(const Calculation& calculation, Complex point) {
  FormulaVariables['X'] = point.real();
  FormulaVariables['Y'] = point.imag();
  return evaluate_complex_formula(calculation);
}

}  // namespace orvalto::zeta
