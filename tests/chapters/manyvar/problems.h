// Problems as the dialogs would set them up, for tests and benchmarks.
#pragma once

#include <functional>
#include <stdexcept>

#include "chapters/manyvar/equations.h"
#include "chapters/manyvar/minimisation.h"
#include "chapters/manyvar/objective.h"
#include "chapters/manyvar/start_values.h"
#include "platform/text.h"

namespace orvalto::manyvar {

inline CompiledFormula compiled(std::string_view text) {
  CompiledFormula formula;
  if (compile_formula(FORMULA_VARIABLE_LETTERS, text, formula)) {
    throw std::invalid_argument(concat(text, FormulaErrorText));
  }
  return formula;
}

inline Function typed_function(std::string_view letters, std::string_view text) {
  return {std::string(letters), std::string(text), compiled(text)};
}

inline ManyVarState function_problem(std::string_view letters, std::string_view text) {
  ManyVarState state;
  state.function = typed_function(letters, text);
  state.partials = build_partial_derivatives(state.function);
  return state;
}

inline ManyVarState equations_problem(const std::vector<std::string>& equations) {
  std::string sum;
  for (const std::string& equation : equations) {
    sum += concat(sum.empty() ? "" : "+", squared_equation(equation).value());
  }
  ManyVarState state = function_problem(VARIABLE_LETTERS.substr(0, equations.size()), sum);
  state.problem = Problem::Equations;
  state.equation_differences = equation_differences(sum);
  return state;
}

// Without a formula for a built-in model.
inline ManyVarState regression_problem(Model model, const DataPoints& points,
                                       std::string_view letters = "", std::string_view text = "") {
  ManyVarState state = text.empty() ? ManyVarState() : function_problem(letters, text);
  state.problem = Problem::Regression;
  state.model = model;
  state.points = points;
  return state;
}

using Law = std::function<Extended(Extended)>;

inline DataPoints sampled(const Law& law, Extended first, Extended last, int count) {
  DataPoints points;
  for (int i = 0; i < count; ++i) {
    const Real6 x = first + (last - first) * i / (count - 1);
    points.push_back({x, law(x)});
  }
  return points;
}

// Searches to the end and leaves the point in the state. False after a calculation error.
inline bool minimise(ManyVarState& state, const SearchPoint& start) {
  constexpr int ENDLESS = 200'000;
  state.unknowns = start;
  Minimisation search(state);
  while (search.running()) {
    if (search.iterations() == ENDLESS) throw std::runtime_error("the search does not end");
    search.step();
  }
  state.unknowns = search.point();
  return !search.out_of_range();
}

inline bool minimise_automatically(ManyVarState& state) {
  return minimise(state, automatic_start_values(state, 0, [] { return true; }));
}

// The chapter's automatic start, as the dialog runs it, with searches that a user would break off
// after so many iterations. True when it ended on its own.

inline bool fit_automatically(ManyVarState& state) {
  constexpr int PATIENCE = 20'000;
  bool ended = true;
  search_from_automatic_starts(
      state, [&ended] { return ended; },
      [&] {
        Minimisation search(state, Creeping::Ends);
        while (search.running() && search.iterations() < PATIENCE) search.step();
        state.unknowns = search.point();
        state.calculation_error = search.out_of_range();
        ended = !search.running();
      },
      [] {});
  return ended && !state.calculation_error;
}

}  // namespace orvalto::manyvar
