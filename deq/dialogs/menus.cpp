/*
 * Draws the menus and turns the line the user picks into an enumerator. Each menu function
 * prepares the page, writes its notes and passes its captions to choose_line, directly or through
 * choose_action, which also lays out the box. The number of the chosen line is cast straight to
 * the enumeration, so captions and enumerators must keep the same order, counted from 1. Where
 * numerical_menu leaves a line out, it corrects the result itself.
 */
#include "deq/dialogs/menus.h"

#include <string>
#include <vector>

#include "kit/screen/pulldown.h"
#include "kit/screen/screen.h"

namespace orvalto::deq {
namespace {

constexpr int ITEM_COLUMN = 2;

// The menus of actions: a box with an item in every second row.
constexpr int ACTIONS_COLUMN = 23;
constexpr int ACTIONS_COLUMN_BESIDE_HELP = 4;
constexpr int ACTIONS_BOX_WIDTH = 35;
constexpr std::size_t ACTION_WIDTH = 30;
constexpr int HELP_COLUMN = 41;

struct Line {
  std::string_view text;
  int row;
};

// Rows and columns count within the window open at the time: the heading "Exact:" at row 6 belongs
// to a box that begins at screen row 7.
void write_notes(Colour colour, int column, std::initializer_list<Line> notes) {
  set_text_colour(colour);
  for (const Line& note : notes) write_at(column, note.row, note.text);
}

// Runs a menu in the box that is open; its highlight is `width` characters wide.
template <typename Choice>
Choice choose_line(const std::vector<Line>& lines, std::size_t width, Choice start) {
  // Sized once at the start, so that the strings keep their places while the items are built from
  // them.
  std::vector<std::string> captions(lines.size());
  std::vector<PulldownItem> items;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    captions[i] = lines[i].text;
    // Pads short captions, so that the highlight has the same width on every line, and cuts longer
    // ones.
    captions[i].resize(width, ' ');
    items.push_back({captions[i], ITEM_COLUMN, lines[i].row});
  }
  const HiddenCursor hidden;
  const int chosen =
      run_menu(items, static_cast<int>(start), MenuLayout::Columns, Framed::Yes, MenuBackColour);
  open_menu_page();
  return static_cast<Choice>(chosen);
}

template <typename Choice>
Choice choose_action(const std::vector<std::string_view>& captions, int column, Colour background,
                     Choice start) {
  std::vector<Line> lines;
  lines.reserve(captions.size());
  int row = 0;
  for (const std::string_view caption : captions) lines.push_back({caption, row += 2});
  // The last item stands in row 2 * n, and the box ends three rows below that number: eight
  // captions reach row 16 and the box row 19.
  open_window_box(column, 1, column + ACTIONS_BOX_WIDTH - 1, row + 3, Framed::Yes, background);
  return choose_line(lines, ACTION_WIDTH, start);
}

void show_comparison_help() {
  write_notes(Colour::Red, HELP_COLUMN, {{"Numerical menu", 3}});
  write_notes(Colour::Blue, HELP_COLUMN,
              {{"Now You can change the precision of the", 5},
               {"numerical solution and compare the new", 6},
               {"results with the exact solution.", 7},
               {"Furthermore You can use the options", 8},
               {"for the numerical data.", 9}});
}

}  // namespace

void open_menu_page() {
  set_full_text_window();
  set_text_colours(Colour::Blue, Colour::White, Clear::Yes);
}

ProblemChoice problem_menu() {
  // Exactly the length of the two longest captions, those of the linear problems. A longer caption
  // needs a larger width or loses its end.
  constexpr std::size_t WIDTH = 55;
  set_full_text_window();
  set_text_colours(Colour::White, Colour::Blue, Clear::Yes);
  write_line("\n REFERENCES: 1) The DEQ must be solvable to the highest derivative!");
  write_line("             2) DEQ-systems of higher (than first) order must be substituted");
  write_line("                by a corresponding system of DEQs of first order!");
  open_window_box(11, 7, 69, 24, Framed::Yes, Colour::Blue);
  write_notes(Colour::Green, ITEM_COLUMN, {{"Exact:", 6}, {"Numerical:", 10}});
  return choose_line({{"Read directory", 2},
                      {"Load problem", 3},
                      {"Save problem", 4},
                      {"Linear DEQ of max. 5th order with constant coefficients", 7},
                      {"Syst. of max.3 lin.DEQs of 1th order with const. coeff.", 8},
                      {"DEQ of max. 5th order, Initial-value problem", 11},
                      {"DEQ of second order,   Boundary-value problem", 12},
                      {"System of max. 5 DEQs of first order", 13},
                      {"Main menu", 15}},
                     WIDTH, ProblemChoice::LinearSystem);
}

NumericalChoice numerical_menu(const OdeState& state) {
  const OdeProblem& problem = state.problem;
  const bool boundary = problem.type == ProblemType::BoundaryValue;
  // Boundary values are offered for a single equation of second order alone, as one condition at
  // each end then fixes the two constants.
  const bool may_swap = !problem.is_system() && problem.order == 2;
  std::vector<std::string_view> captions{
      " Quit",
      " Modify/save problem",
      " Graphical representation",
      " Show results",
      " Print results",
      " Save results",
      " Change precision",
      boundary ? " Change boundary values" : " Change initial values",
      " Change parameter",
  };
  // Names the kind of problem to change to, not the present one.
  if (may_swap)
    captions.emplace_back(boundary ? " Initial-value problem" : " Boundary-value problem");
  if (!problem.is_system() && !boundary && problem.order > 1) {
    captions.emplace_back(" DEQ==>System of DEQs of ord.1");
  }

  open_menu_page();
  const bool with_help = state.has_comparison() && state.has_run();
  // Has to come after the page is cleared and before the box opens, since its columns are those of
  // the whole page. The box then moves left: from column 4 it reaches 38, and the help begins at
  // 41.
  if (with_help) show_comparison_help();
  const NumericalChoice choice =
      choose_action(captions, with_help ? ACTIONS_COLUMN_BESIDE_HELP : ACTIONS_COLUMN,
                    Colour::Yellow, NumericalChoice::Graph);
  // Without the swap line, the line for making a system takes its place as number 10. An
  // initial-value problem of order 3 thus yields SwapConditions for it, which becomes MakeSystem
  // here. At order 2 both lines are present and the numbers fit as they are.
  const bool moved_up = choice == NumericalChoice::SwapConditions && !may_swap;
  return moved_up ? NumericalChoice::MakeSystem : choice;
}

StepChoice choose_step_mode_menu() {
  constexpr std::size_t WIDTH = 36;
  set_text_colours(Colour::White, Colour::Blue, Clear::No);
  set_text_background(Colour::Yellow);
  clear_window();
  open_window_box(19, 8, 61, 18, Framed::Yes, Colour::Blue);
  write_notes(
      Colour::LightCyan, ITEM_COLUMN,
      {{"(You decide the number of steps)", 3}, {"(minimally 50 steps, max. precision)", 8}});
  // The gaps between the rows leave room for the two remarks, each below the line it explains.
  return choose_line({{"Constant steplength", 2},
                      {"Optimization of steps/individually", 5},
                      {"Optimization of steps/standard", 7}},
                     WIDTH, StepChoice::Standard);
}

ExactChoice exact_chapter_menu() {
  open_menu_page();
  // All eight lines are present whatever the state, so the number needs no correction. The
  // highlight starts on the sixth, the initial-value problem.
  return choose_action(
      {" Menu ↑"_cp, " Modify problem", " Graphical representation", " Show results",
       " Print results", " Initial-value problem", " Boundary-value problem", " Change parameter"},
      ACTIONS_COLUMN, Colour::Magenta, ExactChoice::InitialValues);
}

}  // namespace orvalto::deq
