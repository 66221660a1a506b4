/*
 * Draws a program in two variables on the plot screen and runs the loop of its keys. The rows are
 * evaluated for the present p and q, but outcome and optimum come from program.solution, so the
 * program must be solved before it is drawn. Positions go through the shared PlotWindow, which
 * show_program_graph fits before the first drawing. A changed p or q draws over the old picture,
 * while a view key or Delete draws the frame anew.
 */
#include "chapters/linalg/programming/graph.h"

#include <cmath>

#include "chapters/linalg/problem_dialogs.h"
#include "chapters/linalg/programming/graph_geometry.h"
#include "kit/plot/frame.h"
#include "kit/plot/navigation.h"
#include "kit/plot/plot_parameters.h"
#include "platform/graphics.h"

namespace orvalto::linalg::programming {
namespace {

constexpr Colour OBJECTIVE_COLOUR = Colour::Red;
constexpr int OPTIMUM_RADIUS = 10;

constexpr int ARROW_OFFSET = 30;
constexpr int ARROW_LENGTH = 20;
constexpr int ARROW_HEAD_LENGTH = 5;

constexpr int LEGEND_MARGIN = 10;
constexpr int LINE_HEIGHT = 10;
constexpr int LEGEND_ENTRIES_PER_ROW = 4;
constexpr int FIRST_PARAMETER_ROW = 20;

// Testing every third row fills the region with horizontal lines and takes about a third of the
// tests.
constexpr int SHADING_ROW_STEP = 3;

ScreenPoint on_screen(Extended x, Extended y) {
  return {PlotWindow.column_of(x), PlotWindow.row_of(y)};
}

// Rows grow downwards, so angles run clockwise: a length of 30 at PI / 2 leads 30 rows down.
ScreenPoint moved(ScreenPoint point, int length, Extended angle) {
  return {point.column + round_to_int(length * std::cos(angle)),
          point.row + round_to_int(length * std::sin(angle))};
}

// False when the line does not show.
bool draw_program_line(const Constraint& line, Colour colour) {
  const std::optional<Segment> segment = line_in_frame(line, PlotWindow);
  set_draw_colour(colour);
  if (segment) draw_segment(*segment);
  return segment.has_value();
}

// They stand on the level line through the origin, one on each side of it.
void draw_arrows(Extended direction) {
  for (const int side : {-1, 1}) {
    // A quarter turn to either side of the direction. For direction 0 the arrows start 30 pixels
    // above and below the origin and point right.
    const ScreenPoint start = moved(on_screen(0, 0), ARROW_OFFSET, direction + side * PI / 2);
    const ScreenPoint tip = moved(start, ARROW_LENGTH, direction);
    draw_segment({start, tip});
    for (const int barb : {-1, 1}) {
      draw_segment({tip, moved(tip, ARROW_HEAD_LENGTH, direction + barb * 3 * PI / 4)});
    }
  }
}

void draw_objective(const NumericProgram& numbers, const Solution& solution) {
  const bool optimal = solution.outcome == Outcome::Optimal;
  const Constraint level{numbers.objective, Relation::Equal, optimal ? solution.optimum : 0};
  // Without a visible level line there is neither circle nor arrows. That includes an objective
  // whose two coefficients are close to 0.
  if (!draw_program_line(level, OBJECTIVE_COLOUR)) return;
  if (optimal) {
    const ScreenPoint centre = on_screen(solution.values[0], solution.values[1]);
    draw_circle(round_to_int(centre.column), round_to_int(centre.row), OPTIMUM_RADIUS);
  } else {
    draw_arrows(improving_direction(numbers, PlotWindow));
  }
}

void draw_program_lines(const NumericProgram& numbers, const Solution& solution) {
  set_line_style(LineStyle::Thick);
  for (int number = 1; const Constraint& constraint : numbers.constraints) {
    // The number advances even when the line does not show, which keeps the colours in step with
    // those of the legend.
    draw_program_line(constraint, relation_colour(number++));
  }
  draw_objective(numbers, solution);
  // Put back for whatever is drawn next.
  set_line_style(LineStyle::Thin);
}

// Entries side by side, in rows from the top of the screen.
class Legend {
 public:
  void add(Colour colour, std::string_view text) {
    // An entry that is cut off at the screen's edge would show another right side.
    const bool fits = column_ + width_of(SEPARATOR) + width_of(text) <= SCREEN_WIDTH;
    // The first entry of a row stays there even when it is too wide, since a new row would give it
    // no more room.
    if (entries_in_row_ == LEGEND_ENTRIES_PER_ROW || (entries_in_row_ > 0 && !fits)) {
      column_ = LEGEND_MARGIN;
      row_ += LINE_HEIGHT;
      entries_in_row_ = 0;
    }
    if (entries_in_row_++ > 0) write(Colour::Blue, SEPARATOR);
    write(colour, text);
  }

 private:
  static constexpr std::string_view SEPARATOR = ",  ";

  static int width_of(std::string_view text) { return GLYPH_SIZE * static_cast<int>(text.size()); }

  void write(Colour colour, std::string_view text) {
    out_text_in(colour, column_, row_, text);
    column_ += width_of(text);
  }

  int column_ = LEGEND_MARGIN;
  int row_ = LEGEND_MARGIN;
  int entries_in_row_ = 0;
};

void draw_legend(const ProgramDisplay& display) {
  Legend legend;
  legend.add(OBJECTIVE_COLOUR, display.objective);
  for (int number = 1; const std::string& line : display.constraints) {
    legend.add(relation_colour(number++), line);
  }
  if (!display.sign_conditions.empty()) legend.add(Colour::Blue, display.sign_conditions);
}

bool shade_feasible_region(const NumericProgram& numbers) {
  for (int column = FRAME_LEFT; column <= FRAME_RIGHT; ++column) {
    // Asked once per column, so a long shading can be broken off without a key test at each pixel.
    if (escape_pressed()) return false;
    const Extended x1 = PlotWindow.x_at(column);
    for (int row = FRAME_TOP + 1; row < FRAME_BOTTOM; row += SHADING_ROW_STEP) {
      if (is_feasible(numbers, x1, PlotWindow.y_at(row))) plot_pixel(column, row, Colour::Blue);
    }
  }
  return true;
}

// Each drawing adds its values of p and q below those before. Returns the next free row.
int draw_with_parameters(const LinearProgram& program, int parameter_row) {
  // After ESC the row is handed back unused, and the next drawing writes its values there.
  if (!draw_program(program)) return parameter_row;
  set_draw_colour(Colour::Blue);
  return draw_parameter_values(parameter_row) + LINE_HEIGHT;
}

}  // namespace

bool draw_program(const LinearProgram& program) {
  draw_plot_axes();
  draw_legend(build_program_display(program));
  const std::optional<NumericProgram> numbers = evaluate_linear_program(program);
  // Without numbers there are no lines to draw, and without a usable solution no optimum. The
  // result is still true because nothing was broken off, so the caller goes on to list p and q.
  if (!numbers || program.solution.outcome == Outcome::OutOfDomain) {
    out_text_in(Colour::Red, 0, STATUS_ROW, NUMBER_DOMAIN_MESSAGE);
    return true;
  }
  draw_program_lines(*numbers, program.solution);
  // Comes last, so that ESC leaves the lines and the legend complete.
  return shade_feasible_region(*numbers);
}

void show_program_graph(LinearProgram& program) {
  const std::optional<NumericProgram> numbers = evaluate_linear_program(program);
  if (!numbers) return;
  // Needed before the first drawing, which converts its points through PlotWindow. A later change
  // of p or q does not fit it again, so the pictures laid over each other share one scale.
  PlotWindow = fit_program_window(*numbers);
  open_plot_screen();
  PlotScale scale{.rule = ScaleRule::KeepNearEnd};
  int parameter_row = draw_with_parameters(program, FIRST_PARAMETER_ROW);
  for (;;) {
    KeyPanel panel(scale);
    panel.add_parameter_keys();
    panel.navigate();
    clear_plot_area(0, STATUS_ROW, FRAME_RIGHT, STATUS_ROW + GLYPH_SIZE - 1);
    if (handle_view_key(scale) || LastKey == Key::Delete) {
      draw_plot_frame();
      parameter_row = draw_with_parameters(program, FIRST_PARAMETER_ROW);
      continue;
    }
    const ParameterKey key = handle_parameter_key();
    if (key == ParameterKey::Other) break;
    if (key == ParameterKey::Changed) {
      // Must precede the drawing, which would otherwise combine the new lines with the old
      // optimum.
      solve_linear_program(program);
      parameter_row = draw_with_parameters(program, parameter_row);
    }
  }
  close_plot_screen();
  open_page();
}

}  // namespace orvalto::linalg::programming
