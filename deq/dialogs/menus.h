// The program's four menus. Each leaves an empty page.
#pragma once

#include <cstdint>

#include "deq/state.h"

namespace orvalto::deq {

enum class ProblemChoice : std::uint8_t {
  ReadDirectory = 1,
  Load,
  Save,
  LinearEquation,
  LinearSystem,
  InitialValue,
  BoundaryValue,
  System,
  MainMenu,
};
ProblemChoice problem_menu();

enum class NumericalChoice : std::uint8_t {
  Quit = 1,
  ModifyOrSave,
  Graph,
  ShowResults,
  PrintResults,
  SaveResults,
  ChangePrecision,
  ChangeValues,
  ChangeParameter,
  SwapConditions,  // between initial and boundary values
  MakeSystem,
};
// Offers the last two as far as the problem allows them.
NumericalChoice numerical_menu(const OdeState& state);

enum class StepChoice : std::uint8_t { Constant = 1, Individual, Standard };
StepChoice choose_step_mode_menu();

enum class ExactChoice : std::uint8_t {
  MenuUp = 1,
  Modify,
  Graph,
  ShowResults,
  PrintResults,
  InitialValues,
  BoundaryValues,
  ChangeParameter,
};
ExactChoice exact_chapter_menu();

// An empty page, with the menu colours to match.
void open_menu_page();

}  // namespace orvalto::deq
