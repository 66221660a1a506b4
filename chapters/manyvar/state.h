// What one visit of the chapter works on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chapters/manyvar/function.h"
#include "engine/numeric/pattern_search.h"
#include "kit/dialogs/point_file.h"

namespace orvalto::manyvar {

inline constexpr std::size_t MIN_POINTS = 2;
inline constexpr std::size_t MAX_POINTS = 150;

using DataPoint = PointFileRecord;
using DataPoints = std::vector<DataPoint>;

enum class Problem : std::uint8_t { Regression, Function, Equations };

// The first three are built in, with the coefficients u, v and w. A linear statement is solved at
// once; the coefficients of all the others are searched for.
enum class Model : std::uint8_t { Mitscherlich, Gompertz, Logistic, Own, Linear };

enum class Measure : bool { Deviance, AbsoluteDifferences };
enum class Method : bool { Pattern, Gradient };

// f(y) = u*f1(x) + v*f2(x) + ...
struct Statement {
  std::string left_text = "y";
  CompiledFormula left;
  // All of them are kept to be offered again; those in use are compiled.
  std::array<std::string, MAX_UNKNOWNS> term_texts{"1",   "x",   "x^2", "x^3",
                                                   "x^4", "x^5", "x^6", "x^7"};
  std::vector<CompiledFormula> terms;
};

enum class ResultsItem : std::uint8_t {
  Menu = 1,
  SaveFunction,
  NewStartValues,
  ShowResults,
  PrintResults,
  Continuation,
  SwitchMeasure,
  DataMenu,
  Graph,
};

struct ManyVarState {
  Problem problem = Problem::Function;
  Model model = Model::Own;
  Measure measure = Measure::Deviance;
  Method method = Method::Pattern;

  DataPoints points;
  // The own model, the right side of the statement, the function, or the equations' sum of squares.
  Function function;
  std::optional<PartialDerivatives> partials;
  Statement statement;
  // All the typed equations are kept to be offered again; those in use are compiled.
  std::array<std::string, MAX_UNKNOWNS> equations;
  std::vector<CompiledFormula> equation_differences;

  // The coefficients of a regression, else the variables.
  SearchPoint unknowns;
  // Whether the unknowns come from a calculation for the present problem and data.
  bool results_valid = false;
  // Whether that calculation left the range of the numbers or of the function.
  bool calculation_error = false;

  ResultsItem results_item = ResultsItem::SaveFunction;

  bool is_regression() const { return problem == Problem::Regression; }
  bool is_linear() const { return model == Model::Linear; }
  bool has_built_in_model() const { return model < Model::Own; }
  bool gradient_available() const { return partials && measure == Measure::Deviance; }
};

}  // namespace orvalto::manyvar
