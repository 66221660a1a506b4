/*
 * Shows a solution set as marks along a line or as a region with curves in the plane. Both views
 * draw, wait for a key, change the interval, window or parameters accordingly and draw again,
 * until a key asks for none of these. The line view tests the propositions at closely spaced
 * points and has each change narrowed to a boundary. The plane view scans PlotWindow, which must
 * be set before anything is drawn. Both leave through close_plot_screen.
 */
#include "chapters/onevar/real/inequality_plots.h"

#include <cmath>

#include "kit/plot/frame.h"
#include "kit/plot/navigation.h"
#include "kit/plot/plot_parameters.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

using Propositions = std::span<const Proposition>;

// ---- On a line ----

constexpr int SAMPLES_PER_COLUMN = 12;
constexpr int LINE_SAMPLES = SAMPLES_PER_COLUMN * FRAME_WIDTH;
constexpr int MARK_HALF_HEIGHT = 5;
constexpr int ENDS_ROW = 215;

// With parameters there is room for the lines of three values, one below the other.
constexpr int SINGLE_LINE_ROW = 250;
constexpr int FIRST_LINE_ROW = 200;
constexpr int LAST_LINE_ROW = 400;
constexpr int LINE_DISTANCE = 100;

// The limits are tested before a step, not after it, so a line can end up somewhat beyond them: a
// length of 8e9 may still be reduced once, to 1.2e10.
constexpr Extended WIDEST_LINE = 1e10L;
constexpr Extended NARROWEST_LINE = 1e-4L;

void draw_mark(int column, int row, Colour colour) {
  set_draw_colour(colour);
  draw_line(column, row - MARK_HALF_HEIGHT, column, row + MARK_HALF_HEIGHT);
}

// A boundary where the set begins is labelled below the line and to the right, one where it ends
// above and to the left, which keeps the labels of a short interval apart.
void draw_boundary(Extended x, bool set_begins, int column, int row) {
  draw_mark(column - 1, row, Colour::White);
  draw_mark(column, row, Colour::White);
  // Two decimals are kept below 1e8, so 1.41421 becomes 141 and then 1.41. Larger values go to the
  // formatter as they are.
  const std::string label =
      format_axis_number(std::abs(x) < 1e8L ? std::nearbyint(100 * x) / 100 : x);
  if (set_begins) {
    out_text_in(Colour::Blue, column + 1, row + 11, label);
  } else {
    out_text_in(Colour::Blue, column - 10, row - 18, label);
  }
}

void draw_solution_line(Propositions propositions, Range interval, int row) {
  const Extended step = interval.length() / LINE_SAMPLES;
  // Taken at the same point as the first sample, so the left end of the line is not reported as a
  // boundary.
  bool held = test_propositions(propositions, interval.min);
  for (int i = 0; i <= LINE_SAMPLES; ++i) {
    const Extended x = interval.min + i * step;
    // Twelve samples share a column; samples 7 to 17, for example, all fall on FRAME_LEFT + 1. A
    // later miss in a column recolours just the middle pixel of a green mark, so a narrow solution
    // remains visible.
    const int column = FRAME_LEFT + round_to_int(static_cast<Extended>(i) / SAMPLES_PER_COLUMN);
    const bool holds = test_propositions(propositions, x);
    if (holds) {
      draw_mark(column, row, Colour::Green);
    } else {
      plot_pixel(column, row, Colour::Red);
    }
    // The change lies between the previous sample and this one, and that single step is handed to
    // find_boundary.
    if (holds != held) draw_boundary(find_boundary(propositions, x - step, x), holds, column, row);
    held = holds;
  }
  set_draw_colour(Colour::Blue);
  draw_parameter_values(row - 10);
}

void draw_line_keys() {
  const auto write_key = [](std::string_view action, std::string_view key) {
    out_text_in(Colour::Blue, action);
    out_text_in(Colour::Red, key);
  };
  move_to(GLYPH_SIZE, HELP_ROW);
  write_key("Move picture: ", "← →"_cp);
  write_key(" Magnify: ", "PgUp");
  write_key(" Reduce: ", "PgDn");
  if (!ParametersUsed) return;
  write_key(" Parameter: ", concat(ParameterPUsed ? "p " : "", ParameterQUsed ? "q " : ""));
  if (used_parameters().both()) {
    out_text_in(Colour::Red, "b");
    out_text_in(Colour::Blue, "(oth)");
  }
}

// Returns the row of its first line.
int open_line_page(Propositions propositions, Range interval) {
  clear_plot_area(0, 0, SCREEN_MAX_X, SCREEN_MAX_Y);
  set_draw_colour(Colour::Blue);
  int row = 5;
  // The row is raised before each text, so the propositions stand at rows 25, 45, 65 and so on.
  for (const Proposition& proposition : propositions) out_text_at(10, row += 20, proposition.text);
  const std::string last = format_axis_number(interval.max);
  out_text_at(FRAME_LEFT, ENDS_ROW, format_axis_number(interval.min));
  // Moved left by its own width, so that the number ends at the right edge of the frame.
  out_text_at(FRAME_RIGHT - GLYPH_SIZE * static_cast<int>(last.size()), ENDS_ROW, last);
  draw_line_keys();
  return ParametersUsed ? FIRST_LINE_ROW : SINGLE_LINE_ROW;
}

// False for a key that does not move or zoom a line.
bool navigate_line(Range& interval, char key) {
  // The ends are copied first, so the tests and sums below use the old interval. From 0 to 8, Left
  // gives 2 to 10, Right -2 to 6, PageDown -2 to 10 and PageUp 2 to 6.
  const auto [a, b] = interval;
  const Extended quarter = interval.length() / 4;
  if (key == Key::Left && b < WIDEST_LINE) interval = {a + quarter, b + quarter};
  if (key == Key::Right && a > -WIDEST_LINE) interval = {a - quarter, b - quarter};
  if (key == Key::PageDown && b - a < WIDEST_LINE) interval = {a - quarter, b + quarter};
  if (key == Key::PageUp && b - a > NARROWEST_LINE) interval = {a + quarter, b - quarter};
  // True even when a limit stopped the move, so that the key is not passed on as a parameter key.
  return key == Key::Left || key == Key::Right || key == Key::PageDown || key == Key::PageUp;
}

// ---- In the plane ----

// The first has a line to itself; the others share the second.
void draw_captions(Propositions propositions) {
  int number = 0;
  for (const Proposition& proposition : propositions) {
    // Places the first caption at row 8 and the second at row 18. From the third on there is no
    // move, so the text continues behind a comma.
    if (++number <= 2) move_to(10, 10 * number - 2);
    out_text_in(relation_colour(number), concat(number > 2 ? ", " : "", proposition.text));
  }
}

// The region is shaded first and the equations are drawn over it in small blocks of two by two
// pixels. A scan that returns false ends the whole picture.
void scan_plane(Propositions propositions) {
  const WaitNotice notice;
  const auto shade = [](int column, int row) { plot_pixel(column, row, Colour::Blue); };
  if (!scan_region(propositions, PlotWindow, shade)) return;
  int number = 0;
  for (const Proposition& proposition : propositions) {
    // Counts inequalities as well, so that a curve has the same colour as its caption.
    set_fill_style(FillPattern::Solid, relation_colour(++number));
    const auto mark = [](int column, int row) { fill_bar(column, row, column + 1, row + 1); };
    if (proposition.is_equation() && !scan_curve(proposition, PlotWindow, mark)) return;
  }
}

// Waits until a key asks for a new picture; false when it ends the plot instead.
bool wait_for_new_region(PlotScale& scale) {
  // A left click, or a parameter key that was cancelled, leaves the picture as it is and builds
  // the panel anew.
  for (;;) {
    KeyPanel panel(scale);
    panel.add_parameter_keys();
    panel.navigate();
    if (handle_view_key(scale)) return true;
    if (LastKey == LEFT_CLICK_KEY) continue;
    const ParameterKey parameter = handle_parameter_key();
    if (parameter != ParameterKey::Cancelled) return parameter == ParameterKey::Changed;
  }
}

}  // namespace

void show_solution_line(Propositions propositions, Range interval) {
  set_graphics_mode();
  int row = open_line_page(propositions, interval);
  draw_solution_line(propositions, interval, row);
  for (;;) {
    read_plot_key();
    const bool moved = navigate_line(interval, LastKey);
    const ParameterKey parameter = moved ? ParameterKey::Changed : handle_parameter_key();
    if (parameter == ParameterKey::Other) break;
    if (parameter == ParameterKey::Cancelled) continue;
    // A new parameter value adds its line below the earlier ones, at rows 200, 300 and 400, and
    // the next starts a fresh page. A move needs a fresh page at once, because the lines already
    // drawn belong to the old interval.
    const bool new_page = moved || row == LAST_LINE_ROW;
    row = new_page ? open_line_page(propositions, interval) : row + LINE_DISTANCE;
    draw_solution_line(propositions, interval, row);
  }
  close_plot_screen();
}

// The captions and parameter values come after the scans, so that these do not paint over them.
void draw_solution_set(Propositions propositions) {
  draw_plot_axes();
  scan_plane(propositions);
  draw_captions(propositions);
  draw_parameter_values(FRAME_TOP);
}

void draw_inequality_region(Propositions propositions, Range interval) {
  PlotWindow.set_centred(interval);
  PlotScale scale{.one_to_one = true};
  open_plot_screen();
  draw_solution_set(propositions);
  while (wait_for_new_region(scale)) {
    draw_plot_frame();
    draw_solution_set(propositions);
  }
  close_plot_screen();
}

}  // namespace orvalto::real
