// Everything that the chapter on real functions knows between two of its menu items.
#pragma once

#include <optional>
#include <string>

#include "chapters/onevar/function_file.h"
#include "chapters/onevar/real/point_tables.h"
#include "chapters/onevar/real/real_function.h"

namespace orvalto::real {

struct Derivative {
  std::string text;  // readable; empty when it could not be formed
  CompiledFormula compiled;

  bool exists() const { return !text.empty(); }
};

struct TaylorOverlay {
  CompiledFormula compiled;
  Real6 midpoint;
  Real6 midpoint_value;
};

struct FourierOverlay {
  CompiledFormula compiled;
  Real6 a;
  Real6 b;
};

// The function is y(x), or a curve x(t), y(t); only a curve uses the members for x. The values of p
// and q are in FormulaVariables.
struct RealFunctionState : FunctionTexts {
  // While this is set, only the typed texts mean anything.
  bool function_invalid = true;
  bool is_parametric = false;

  // With y1 written out.
  std::string y_expanded;
  std::string x_expanded;
  // These and the compiled derivatives are those of the piece that applies for the present p and q.
  CompiledFormula y_compiled;
  CompiledFormula x_compiled;
  // Whether the texts may hold bo(p=c) or bo(q=c).
  bool conditions_present = false;

  // By x or t.
  Derivative dy, ddy, dx, ddx;
  bool has_second_derivatives = false;
  // By the parameters.
  Derivative dy_dp, dy_dq, dx_dp, dx_dq;

  // The series that the graph can show.
  std::optional<TaylorOverlay> taylor;
  std::optional<FourierOverlay> fourier;

  PointTables tables;

  // As prompts show it, and as compiled texts hold it.
  char variable_letter() const { return is_parametric ? 't' : 'x'; }
  char compiled_letter() const { return is_parametric ? 'T' : 'X'; }

  RealFunction function_of(const CompiledFormula& compiled) const {
    return {compiled, compiled_letter()};
  }
  RealFunction y() const { return function_of(y_compiled); }
  // For y(x) this is x itself, so that any function can be treated as a curve.
  RealFunction x() const { return function_of(is_parametric ? x_compiled : "X,"); }

  bool uses_y1() const { return y_expanded != y_text || (is_parametric && x_expanded != x_text); }
  bool has_first_derivatives() const { return dy.exists() && (!is_parametric || dx.exists()); }

  void drop_series() {
    taylor.reset();
    fourier.reset();
  }
};

}  // namespace orvalto::real
