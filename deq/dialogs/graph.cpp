/*
 * Shows the solution of the present problem as a plot and lets keys change p and q, compare with a
 * numerical run or add a Taylor curve. draw_solution_graph settles the x interval and the axes,
 * then Graph::run repeats one cycle: draw the whole picture, wait for a key, act on it. The key
 * handlers change the state, the picture's data or the view, and the next pass of the loop draws
 * the result. Computed solutions land in the shared OdeState first and are copied from there into
 * the picture, so older curves outlive a recomputation.
 */
#include "deq/dialogs/graph.h"

#include <cmath>

#include "deq/dialogs/picture.h"
#include "deq/dialogs/questions.h"
#include "deq/numerical/singularity.h"
#include "kit/dialogs/value_input.h"
#include "kit/plot/navigation.h"
#include "kit/plot/plot_input.h"
#include "kit/plot/plot_parameters.h"
#include "kit/screen/screen.h"
#include "platform/graphics.h"

namespace orvalto::deq {
namespace {

constexpr int INTERVAL_ROW = 20;
constexpr Extended LEAST_INTERVAL = 0.1L;
constexpr int WARNING_COLUMN = 156;
// What the legend has room for; then the oldest one goes.
constexpr std::size_t MAX_SOLUTIONS = 7;

// The answer comes back in upper case, so callers need to compare with capitals alone.
char ask_key(std::string_view question) {
  write_text(question);
  const char key = read_single_key();
  if (is_letter(key)) write_text(key);
  write_line();
  return upper_case_letter(key);
}

PlotAxes ask_axes(const OdeProblem& problem) {
  write_line("\n Please choose:");
  // Any key but N takes the standard axes, whereas an ordinate further down is added on Y alone.
  if (ask_key(" Do you want the standard case (axis of abscissae: values of x) (y/n)? ") != 'N') {
    return standard_axes(problem);
  }
  const std::string_view letters = COLUMN_LETTERS.substr(0, problem.order + 1);
  write_text(" Choose one of the variables ", lower_case(letters), " for the axis of abscissae: ");
  PlotAxes axes{static_cast<int>(letters.find(ask_letter(letters))), {}, true};
  write_line("\n Choose the variables for the axis of ordinates:");
  for (int column = 0; column <= problem.order; ++column) {
    if (column == axes.abscissa) continue;
    const char answer = ask_key(concat(' ', lower_case_letter(letters[column]), " (y/n)? "));
    if (answer == 'Y') axes.ordinates.push_back(column);
  }
  // Keeps the rule of at least one ordinate, which fitting the window relies on when it takes the
  // first one. If nothing was chosen, column 1 serves, or column 0 when 1 is already the abscissa.
  if (axes.ordinates.empty()) axes.ordinates.push_back(axes.abscissa == 1 ? 0 : 1);
  return axes;
}

// Leaves what has been written on the status line there until a key.
void ring_and_wait() {
  write_text(BELL);
  wait_key_or_click();
  clear_plot_area(FRAME_LEFT, STATUS_ROW, SCREEN_MAX_X, HELP_ROW - 1);
}

class Graph {
 public:
  Graph(OdeState& state, const PlotAxes& axes)
      : state_(state), picture_{axes, state.problem.is_system(), has_parameter_keys()} {}

  void run() {
    add_present_solution();
    open_plot_screen();
    do {
      draw_picture(picture_);
      singularity_test();
      wait_for_key();
    } while (follow_key());
    close_plot_screen();
  }

 private:
  bool has_parameter_keys() const {
    return ParametersUsed && state_.problem.type != ProblemType::LinearSystem;
  }
  bool has_taylor() const { return state_.numerical.taylor && !state_.problem.is_system(); }
  bool may_compare() const {
    return state_.has_partial_solution() && state_.exact.conditions == Conditions::Initial;
  }

  void add_present_solution() {
    std::vector<PlottedSolution>& solutions = picture_.solutions;
    // With seven solutions present, the eighth pushes out the first. The newest stays last, where
    // T and N reach it through back().
    if (solutions.size() == MAX_SOLUTIONS) solutions.erase(solutions.begin());
    const PlottedSolution& solution = solutions.emplace_back(plotted_solution(state_));
    picture_.shows_exact = true;
    scale_.one_to_one = false;
    // An exact solution decides the y range over the present x range, while a run sets both
    // ranges. With neither, the window stays as it was.
    if (!solution.exact.empty()) {
      fit_window_to_curves(solution.exact);
    } else if (!solution.rows.empty()) {
      fit_window_to_run(solution.rows, picture_.axes);
    }
  }

  void singularity_test() {
    const ProblemType type = state_.problem.type;
    if (type != ProblemType::InitialValue && type != ProblemType::System) return;
    if (picture_.axes.chosen_by_user || state_.numerical.singularity_tested) return;
    // Kept in the state and not in Graph, so opening the graph again for the same run does not
    // repeat the warning.
    state_.numerical.singularity_tested = true;
    if (!state_.has_run()) {
      out_text_in(Colour::Blue, FRAME_LEFT, STATUS_ROW, "There is no solution!");
      ring_and_wait();
    } else if (singular_solution_may_exist(state_.problem, state_.numerical.run)) {
      out_text_in(Colour::Red, FRAME_LEFT, STATUS_ROW, "Attention!!");
      out_text_in(Colour::Blue, WARNING_COLUMN, STATUS_ROW,
                  "Additionally a singular solution may be!");
      ring_and_wait();
    }
  }

  void wait_for_key() const {
    KeyPanel panel(scale_);
    if (has_parameter_keys()) panel.add_parameter_keys();
    if (has_taylor()) panel.add("t Taylor", Colour::Red);
    if (may_compare()) panel.add(showing_comparison_ ? "e exact" : "n numerical", Colour::Red);
    panel.navigate(picture_.axes.chosen_by_user ? ReadoutNames{"abscissa", "ordinate"}
                                                : ReadoutNames{});
  }

  // False for a key that ends the graph.
  bool follow_key() {
    if (handle_view_key(scale_)) {
      // Moving the picture after N shows the points alone, until E.
      picture_.shows_exact = !showing_comparison_;
    } else if (LastKey == 'T') {
      // Without a polynomial T changes nothing, but it still counts as handled and the graph stays
      // open.
      if (has_taylor()) picture_.solutions.back().taylor = state_.numerical.taylor;
    } else if (LastKey == 'N' && may_compare()) {
      set_up_numeric_comparison();
    } else if (LastKey == 'E' && state_.has_partial_solution()) {
      showing_comparison_ = false;
      picture_.shows_exact = true;
    } else {
      // N and E also arrive here when their conditions fail. Without parameter keys such a key
      // ends the graph.
      return has_parameter_keys() && follow_parameter_key();
    }
    return true;
  }

  bool follow_parameter_key() {
    const ParameterKey outcome = handle_parameter_key();
    if (outcome == ParameterKey::Changed) {
      solve_again();
      add_present_solution();
    }
    // An outcome that is neither Changed nor Other keeps the graph open with the solutions as they
    // are.
    return outcome != ParameterKey::Other;
  }

  void solve_again() {
    const WaitNotice notice(QUESTION_COLUMN, STATUS_ROW);
    if (!state_.problem.is_exact()) {
      if (prepare_numerical_run(state_)) compute_run(state_);
      return;
    }
    // Noted before the general solution is computed anew in the same state. The comparison is
    // repeated only if there was one and the new solution still allows it.
    const bool compared = state_.has_comparison();
    if (compute_general_solution(state_).solution) compute_constants(state_);
    if (compared && may_compare()) run_comparison();
  }

  void set_up_numeric_comparison() {
    const WaitNotice notice(QUESTION_COLUMN, STATUS_ROW);
    run_comparison();
    // Replaces the present solution instead of adding one, since p and q are the same. The fresh
    // copy has no Taylor polynomial until T is pressed again.
    picture_.solutions.back() = plotted_solution(state_);
    showing_comparison_ = true;
  }

  // From the initial values to the end of the window that is farther from them.
  void run_comparison() {
    const Extended xanf = evaluate_term(state_.values.xanf).value_or(0);
    const Range x = PlotWindow.x();
    // With xanf = 2 and a window from 0 to 10 the distances are 2 and 8, so the run goes to 10. At
    // equal distances it goes to the right end.
    const Extended xend = std::abs(x.min - xanf) > std::abs(x.max - xanf) ? x.min : x.max;
    if (prepare_comparison_run(state_, xend)) compute_run(state_);
  }

  // Must stay declared before picture_, whose initializer calls has_parameter_keys() and so reads
  // state_.
  OdeState& state_;
  Picture picture_;
  PlotScale scale_;
  bool showing_comparison_ = false;
};

}  // namespace

void draw_solution_graph(OdeState& state) {
  const OdeProblem& problem = state.problem;
  if (problem.is_exact()) {
    goto_cell(1, INTERVAL_ROW);
    const auto interval = input_interval(" x ε [a,b]:  a= "_cp, "             b= ", LEAST_INTERVAL);
    if (!interval) return;
    // Must be set before Graph starts, because fitting the y range samples the exact solution over
    // this x range.
    PlotWindow.set_x({interval->a, interval->b});
  }
  const bool may_choose = problem.type == ProblemType::System;
  Graph(state, may_choose ? ask_axes(problem) : standard_axes(problem)).run();
}

}  // namespace orvalto::deq
