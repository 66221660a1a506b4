// The picture of a space curve, and the pointer that runs along it.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/space_view.h"
#include "kit/dialogs/parameters.h"
#include "kit/plot/frame.h"
#include "kit/plot/navigation.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"

namespace orvalto::manyvar {
namespace {

// Samples a space curve over its interval of t, draws it projected onto the screen, and then lets
// the mouse run a cross along it. show_curve_graphics fits the view before it enters graphics mode
// and draws everything again for as long as LastKey is a navigation key. A left click after that
// starts the readout, where each change of the mouse's row moves t by one step. A t without a
// position is passed over throughout.
constexpr int SCAN_STEPS = 50;
constexpr int CURVE_STEPS = 1000;

constexpr int TEXT_COLUMN = 8;
constexpr int LINE_HEIGHT = 10;
constexpr int MOUSE_HINT_COLUMN = 587;
constexpr int MOUSE_HINT_ROW = 455;

constexpr int READOUT_COLUMN = 10;
constexpr std::size_t READOUT_LENGTH = (SCREEN_WIDTH - READOUT_COLUMN) / GLYPH_SIZE;
constexpr int READOUT_STEPS = 50;
// An interval of length 2 is run through in steps of 0.04 and one of length 10 in steps of 0.2. A
// longer one keeps 0.2 and so takes more than 50 moves.
constexpr Extended LONGEST_READOUT_STEP = 0.2L;
// Adding steps can miss 0 by a rounding error. A t nearer to 0 than this is evaluated and shown as
// 0, while the running t keeps its value.
constexpr Extended NEGLIGIBLE_T = 1e-5L;
constexpr int POINTER_ARM = 8;

Extended t_at(Interval interval, int step, int steps) {
  return interval.a + step * (interval.b - interval.a) / steps;
}

ScreenPoint project_curve_point(const Vector& position) {
  return project(position[0], position[1], position[2]);
}

void set_first_view(const SpaceCurve& curve, Interval interval) {
  Range y;
  Range z;
  for (int i = 0; i <= SCAN_STEPS; ++i) {
    if (const std::optional<Vector> position = curve.position(t_at(interval, i, SCAN_STEPS))) {
      y.include((*position)[1]);
      z.include((*position)[2]);
    }
  }
  // A curve of constant y would give a window without width: y = 3 throughout is widened to 2 to
  // 4.
  PlotWindow.set_x(y.min < y.max ? y : Range{y.min - 1, y.max + 1});
  set_z_range(z);
}

void write_captions(const SpaceCurve& curve, Interval interval) {
  set_draw_colour(Colour::Blue);
  for (int k = 0; k < 3; ++k) {
    out_text_at(TEXT_COLUMN, 6 + k * LINE_HEIGHT,
                concat(VARIABLE_LETTERS[k], "= ", curve.position.texts[k]));
  }
  out_text_at(TEXT_COLUMN, 46,
              concat(format_number(interval.a), " <= t <= ", format_number(interval.b)));
  const auto [p, q] = parameter_values();
  if (ParameterPUsed) out_text_at(TEXT_COLUMN, 66, "p= " + format_number(p));
  if (ParameterQUsed) out_text_at(TEXT_COLUMN, 76, "q= " + format_number(q));
}

// Red in front of the y-z plane and green behind it. ESC stops it.
void draw_curve(const SpaceCurve& curve, Interval interval) {
  set_line_style(LineStyle::Thick);
  CurvePen pen = space_pen();
  for (int i = 0; i <= CURVE_STEPS && !escape_pressed(); ++i) {
    if (const std::optional<Vector> position = curve.position(t_at(interval, i, CURVE_STEPS))) {
      set_draw_colour(position->front() >= 0 ? Colour::Red : Colour::Green);
      pen.draw_to(position->back(), project_curve_point(*position));
    } else {
      // Without this, the next point that exists would be joined to the last one before the gap.
      pen.lift();
    }
  }
}

// A cross on the picture for as long as it lives. The desktop's pointer cannot be put there.
class CurvePointer {
 public:
  explicit CurvePointer(Pixel centre) {
    for (int along = -POINTER_ARM; along <= POINTER_ARM; ++along) {
      for (int across = -1; across <= 1; ++across) {
        cover({centre.column + along, centre.row + across});
        // The middle three rows already belong to the horizontal bar. A pixel covered twice would
        // be stored as black the second time, and the destructor would leave it black.
        if (std::abs(along) > 1) cover({centre.column + across, centre.row + along});
      }
    }
  }
  ~CurvePointer() {
    for (const auto& [pixel, colour] : covered_) plot_pixel(pixel.column, pixel.row, colour);
  }
  // A copy would put the old pixels back a second time, perhaps over something drawn since.
  CurvePointer(const CurvePointer&) = delete;
  CurvePointer& operator=(const CurvePointer&) = delete;

 private:
  void cover(Pixel pixel) {
    covered_.emplace_back(pixel, pixel_colour(pixel.column, pixel.row));
    plot_pixel(pixel.column, pixel.row, Colour::Black);
  }

  std::vector<std::pair<Pixel, Colour>> covered_;
};

std::string readout_text(const SpaceCurve& curve, Extended t, const Vector& position) {
  std::string text = concat("t=", format_number(t), "  ", position_text(position));
  const std::optional<CurvePoint> point = curve_point_state(curve, t);
  // Where the curve does not bend, it has neither.
  if (point && point->curvature && !point->binormal.empty()) {
    text += "  curvat.=" + format_number(*point->curvature);
    if (point->torsion) text += "  torsion=" + format_number(*point->torsion);
  }
  // The last digits must not fall off the screen.
  for (std::size_t gap = text.find("  "); text.size() > READOUT_LENGTH && gap != std::string::npos;
       gap = text.find("  ")) {
    text.erase(gap, 1);
  }
  // If single blanks are not enough, the last blank and all that follows go, so that a number is
  // dropped whole instead of losing digits. The loop leaves at least the blank after t, so there
  // is one to find.
  if (text.size() > READOUT_LENGTH) text.erase(text.rfind(' '));
  return text;
}

// Waits until the mouse has left this row: -1 for upward, 1 for downward, 0 for a key or a click.
int await_move(int& mouse_row) {
  for (;; wait_for_input()) {
    if (poll_key() != Key::None || take_click()) return 0;
    // The new row goes back to the caller, so the next call compares with the row seen last. Rows
    // count downward: a move from 200 to 197 gives one -1, not three.
    const int before = std::exchange(mouse_row, mouse_y());
    if (mouse_row != before) return mouse_row < before ? -1 : 1;
  }
}

// Shows the point of t, if it is on the screen, during await_move.
int show_point_until_move(const SpaceCurve& curve, Extended t, int& mouse_row) {
  clear_plot_area(0, HELP_ROW, SCREEN_MAX_X, SCREEN_MAX_Y);
  const std::optional<Vector> position = curve.position(t);
  // Without a position there is nothing to show, but the mouse still moves t, so the pointer can
  // come out on the other side of a gap.
  if (!position) return await_move(mouse_row);
  const ScreenPoint place = project_curve_point(*position);
  if (!in_range(1, SCREEN_MAX_X - 1, place.column) || !in_range(1, SCREEN_MAX_Y - 1, place.row)) {
    return await_move(mouse_row);
  }
  out_text_in(Colour::Blue, READOUT_COLUMN, HELP_ROW, readout_text(curve, t, *position));
  // It lives until await_move has returned, so the cross is gone before the next point is drawn.
  const CurvePointer pointer({round_to_int(place.column), round_to_int(place.row)});
  return await_move(mouse_row);
}

void read_out_curve(const SpaceCurve& curve, Interval interval) {
  const Extended step = std::min((interval.b - interval.a) / READOUT_STEPS, LONGEST_READOUT_STEP);
  Extended t = t_at(interval, 1, 2);
  int mouse_row = mouse_y();
  while (const int move =
             show_point_until_move(curve, std::abs(t) < NEGLIGIBLE_T ? 0 : t, mouse_row)) {
    // Upward moves lower t, and at an end it stays: with b = 10, 9.9 + 0.2 gives 10.
    t = std::clamp<Extended>(t + move * step, interval.a, interval.b);
  }
}

}  // namespace

void show_curve_graphics(const SpaceCurve& curve, Interval interval) {
  set_first_view(curve, interval);
  set_graphics_mode();
  do {
    clear_plot_area(0, 0, SCREEN_MAX_X, SCREEN_MAX_Y);
    draw_curve(curve, interval);
    write_captions(curve, interval);
    draw_space_axes(Colour::Red);
    out_text_in(Colour::Blue, MOUSE_HINT_COLUMN, MOUSE_HINT_ROW, "mouse");
    navigate_space_view();
  } while (is_navigation_key(LastKey));
  clear_plot_area(MOUSE_HINT_COLUMN, MOUSE_HINT_ROW, SCREEN_MAX_X, SCREEN_MAX_Y);
  read_plot_key();
  if (LastKey == LEFT_CLICK_KEY) read_out_curve(curve, interval);
  restore_text_mode();
}

}  // namespace orvalto::manyvar
