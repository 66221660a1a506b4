/*
 * Runs the chapter as a loop around its menu, with one ManyVarState handed to each task. A task
 * first resets the state through begin_problem, then gathers its input, calculates, and opens a
 * menu for the results or tools. Giving up during input leads back to the chapter menu. Data
 * points stay in the state between tasks, and so does a function as long as the next task can use
 * it.
 */
#include "chapters/manyvar/chapter.h"

#include <array>
#include <cstdint>

#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/objective.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/screen/pulldown.h"
#include "kit/screen/screen.h"

namespace orvalto {
namespace manyvar {
namespace {

// The menu's answer is cast straight to this type, so the values start at 1 and must stand in the
// order of CHAPTER_ITEMS.
enum class ChapterItem : std::uint8_t {
  ByDeviance = 1,
  ByAbsoluteDifferences,
  Functions,
  Equations,
  SpaceCurves,
  MainMenu,
};
constexpr std::array<MenuItem, 6> CHAPTER_ITEMS{{
    {" Regression (by deviance)                   ", 2, 2},
    {" Regression (by sum of absolute differences)", 2, 4},
    {" Functions                                  ", 2, 6},
    {" Nonlinear equations and systems            ", 2, 8},
    {" Space curves                               ", 2, 10},
    {" Main menu                                  ", 2, 12},
}};

// Numbered from 1 in the order of the items in model_menu, for the same cast.
enum class ModelItem : std::uint8_t {
  Mitscherlich = 1,
  Gompertz,
  Logistic,
  Input,
  Load,
  ReadDirectory,
  Menu,
};

enum class LinearItem : std::uint8_t { Linear = 1, Nonlinear, Menu };
constexpr std::array<MenuItem, 3> LINEAR_ITEMS{
    {{"linear", 2, 4}, {"nonlinear", 2, 5}, {"Menu ↑"_cp, 2, 7}}};

// Written once at the entry; the chapter menu clears the screen before it opens.
void write_title() {
  set_text_colour(Colour::Red);
  write_at(21, 2, "NONLINEAR REGRESSION AND FUNCTIONS");
  write_at(13, 4, "METHODS: - Pattern search (derivationfree search method)");
  write_at(22, 5, "- Modified gradient method");
}

ChapterItem chapter_menu() {
  const HiddenCursor hidden;
  open_page();
  set_text_colours(Colour::Blue, Colour::White, Clear::No);
  open_window_box(17, 7, 64, 21, Framed::Yes, Colour::Yellow);
  const int chosen = select_pulldown_item(CHAPTER_ITEMS, static_cast<int>(ChapterItem::Functions),
                                          MenuLayout::Columns);
  open_page();
  return static_cast<ChapterItem>(chosen);
}

ModelItem model_menu() {
  const HiddenCursor hidden;
  open_page();
  // Columns 5 to 49 and rows 5 to 20 make 45 by 16 cells, the size of the frame drawn below.
  // Change both together.
  set_text_window(5, 5, 49, 20);
  set_text_colours(Colour::Black, Colour::Yellow, Clear::Yes);
  draw_frame_box(1, 1, 45, 16, FrameLines::Double, Clear::Yes, FrameCaption::Yes);
  const std::array<MenuItem, 7> items{{
      {model_caption(Model::Mitscherlich), 3, 2},
      {model_caption(Model::Gompertz), 3, 4},
      {model_caption(Model::Logistic), 3, 6},
      {"Input", 3, 8},
      {"Load function", 3, 10},
      {"Read directory", 3, 12},
      {"Menu ↑"_cp, 3, 14},
  }};
  return static_cast<ModelItem>(
      select_menu_item(items, static_cast<int>(ModelItem::Input), MenuLayout::Columns));
}

// No page is opened first, so this window lies over the model menu, which stays visible around it.
// The caller clears both afterwards.
LinearItem ask_whether_linear() {
  const HiddenCursor hidden;
  set_text_window(20, 13, 75, 20);
  set_text_colours(Colour::Red, Colour::Green, Clear::Yes);
  goto_cell(2, 2);
  write_in(Colour::Blue, "With respect to the regression coeff. your function is");
  return static_cast<LinearItem>(
      select_menu_item(LINEAR_ITEMS, static_cast<int>(LinearItem::Nonlinear), MenuLayout::Columns));
}

// Sets the model, and has an own one typed or loaded. False when the user gives up.
bool choose_regression_model(ManyVarState& state) {
  for (;;) {
    const ModelItem item = model_menu();
    // The question is put only for a typed model fitted by deviance, because the linear
    // calculation is offered for that measure alone. Otherwise the model counts as nonlinear.
    const bool may_be_linear = item == ModelItem::Input && state.measure == Measure::Deviance;
    const LinearItem kind = may_be_linear ? ask_whether_linear() : LinearItem::Nonlinear;
    open_page();
    // Going back from the question shows the model menu again rather than leaving the regression.
    if (kind == LinearItem::Menu) continue;
    // This must precede the switch: the input dialogs below find the model already set, and the
    // three named models then replace it.
    state.model = kind == LinearItem::Linear ? Model::Linear : Model::Own;
    switch (item) {
      case ModelItem::Mitscherlich: state.model = Model::Mitscherlich; return true;
      case ModelItem::Gompertz: state.model = Model::Gompertz; return true;
      case ModelItem::Logistic: state.model = Model::Logistic; return true;
      case ModelItem::Input:
        // A linear model needs no function here, as run_regression passes it to
        // linear_statement_regression. Giving up the input of another ends the choice with false
        // and does not return to the model menu.
        return state.is_linear() || input_function_or_equations(state, Loaded::No);
      case ModelItem::Load:
        // A loaded function still passes through the input dialog, which is skipped when loading
        // fails.
        return load_function_file(state) && input_function_or_equations(state, Loaded::Yes);
      // This leaves the switch but not the loop, so the model menu comes up again after the
      // directory.
      case ModelItem::ReadDirectory: list_directory(); break;
      case ModelItem::Menu: return false;
    }
  }
}

// A model is of no use as a function, nor the other way round: their letters differ.
void begin_problem(ManyVarState& state, Problem problem, Measure measure = Measure::Deviance) {
  // The old problem is compared with the new one, so this has to come before `problem` is
  // overwritten. A function typed for Functions is still there for Equations, but not for a
  // regression.
  if (state.is_regression() != (problem == Problem::Regression)) state.function = {};
  state.problem = problem;
  state.measure = measure;
  state.model = Model::Own;
  // Whatever was calculated before belongs to another problem or measure, so it must not pass for
  // a result of this one.
  state.results_valid = false;
  state.calculation_error = false;
}

void run_regression(ManyVarState& state, Measure measure) {
  begin_problem(state, Problem::Regression, measure);
  // Points from an earlier regression are used again without asking. This lets the same data be
  // fitted by both measures.
  if (!are_usable(state.points) && !input_data_points(state)) return;
  if (!choose_regression_model(state)) return;
  if (state.is_linear()) {
    linear_statement_regression(state);
  } else {
    minimize_current_function(state);
  }
  results_menu(state);
}

void run_functions(ManyVarState& state) {
  begin_problem(state, Problem::Function);
  functions_menu(state);
}

void run_equations(ManyVarState& state) {
  begin_problem(state, Problem::Equations);
  if (!input_function_or_equations(state, Loaded::No)) return;
  minimize_current_function(state);
  results_menu(state);
}

void run_space_curves(ManyVarState& state) {
  // The curves keep their own state and take nothing from this one. The call still drops a
  // regression model and marks earlier results as invalid.
  begin_problem(state, Problem::Function);
  space_curves_menu();
}

// False when the user leaves the chapter.
bool chapter_cycle(ManyVarState& state) {
  switch (chapter_menu()) {
    case ChapterItem::ByDeviance: run_regression(state, Measure::Deviance); break;
    case ChapterItem::ByAbsoluteDifferences:
      run_regression(state, Measure::AbsoluteDifferences);
      break;
    case ChapterItem::Functions: run_functions(state); break;
    case ChapterItem::Equations: run_equations(state); break;
    case ChapterItem::SpaceCurves: run_space_curves(state); break;
    case ChapterItem::MainMenu: return false;
  }
  return true;
}

}  // namespace
}  // namespace manyvar

void several_variables_chapter() {
  // Declared outside the loop, so points and functions outlast a single task. They are gone once
  // the chapter is left.
  manyvar::ManyVarState state;
  open_page();
  manyvar::write_title();
  while (manyvar::chapter_cycle(state)) {
  }
}

}  // namespace orvalto
