// From the typed texts to the compiled function and its derivatives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chapters/onevar/real/state.h"
#include "kit/dialogs/parameters.h"

namespace orvalto::real {

bool mentions_y1(std::string_view text);

// The text with the auxiliary function in the place of every y1; nothing when that is too long.
std::optional<std::string> substitute_auxiliary_function(std::string_view text,
                                                         std::string_view y1_text);

// Each of these three expands and compiles; when it gives false, FormulaErrorText says why.
// y decides whether the function is a curve.
bool compile_y(RealFunctionState& state);
bool compile_x(RealFunctionState& state);
// After y1 has been edited; the function stays of its kind.
bool compile_with_new_y1(RealFunctionState& state);

// Makes the parameters of the freshly compiled function the ones in use.
void detect_parameters(const RealFunctionState& state);

// Once p and q have their values: forms the derivatives, forgets the results of the function
// before, and makes this one valid.
void complete_function(RealFunctionState& state);

// Compiles the piece of the function that applies now. To be called after every change of p or q.
void respecialise_function(RealFunctionState& state);

// The first two derivatives of both coordinates by the variable; y(x) has x' = 1 and x'' = 0.
class CurveDerivatives {
 public:
  explicit CurveDerivatives(const RealFunctionState& state);

  // dy/dx and its derivative by x.
  Value slope(Extended at) const;
  Value second_derivative_value(Extended at, Extended least_dx) const;

  struct Motion {
    Extended dx;
    Extended dy;
    Extended turning;  // x'y'' - y'x''
  };
  std::optional<Motion> motion(Extended at) const;

 private:
  RealFunction dx_, dy_, ddx_, ddy_;
};

}  // namespace orvalto::real
