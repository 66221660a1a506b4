// The graph with its keys, the mouse editing and the input of the weights.
#include <optional>
#include <string>
#include <utility>

#include "chapters/interp/dialogs.h"
#include "chapters/interp/graph_picture.h"
#include "kit/dialogs/value_input.h"
#include "kit/plot/plot_input.h"
#include "kit/plot/point_picking.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"

namespace orvalto::interp {
namespace {

constexpr Real6 LEAST_WEIGHT = 0.01L;
constexpr Real6 WEIGHT_LIMIT = 10000;

constexpr int WEIGHT_ROW = 460;
constexpr GraphicsField WEIGHT_FIELD{.x = 84,
                                     .y = WEIGHT_ROW,
                                     .characters = "*,./0123456789",
                                     .max_length = 6,
                                     .ends_when_full = true};

// False after ESC.
bool edit_weight_in_graph(Real6& weight) {
  // Cut to the length of the field, so that the unchanged offer comes back as exactly the same
  // text and is recognised below.
  const std::string offered = format_number(weight).substr(0, WEIGHT_FIELD.max_length);
  while (const std::optional<std::string> text = input_line_in_graphics(WEIGHT_FIELD, offered)) {
    // The offer is rounded, and must not replace the weight that it stands for.
    if (*text == offered) return true;
    // Text that cannot be evaluated counts as 0. That lies below LEAST_WEIGHT, so the same offer
    // is made again instead of taking the value.
    const Real6 value = evaluate_term(*text, "").value_or(0);
    if (value >= LEAST_WEIGHT && value < WEIGHT_LIMIT) {
      weight = value;
      return true;
    }
  }
  return false;
}

void mark_weighed_point(const DataPoint& point) {
  const std::optional<Pixel> centre = visible_pixel(point.x, point.y);
  // A point outside the window gets no mark, but its weight is asked for all the same.
  if (!centre) return;
  plot_point_mark(point.x, point.y, Colour::White, GLYPH_SIZE + 1);
  out_text_in(Colour::Red, centre->column - 3, centre->row - 3, "W");
}

// From left to right; after ESC the remaining points keep their weights.
void input_weights(InterpolationState& state, Picture picture) {
  // `picture` is a copy, so the flag does not reach the caller's picture and later drawings get
  // their usual title.
  picture.asks_for_weights = true;
  for (DataPoint& point : state.points) {
    draw_picture(state, picture);
    out_text_in(Colour::Red, 10, WEIGHT_ROW, "Weight:");
    out_text_in(Colour::Red, 140, WEIGHT_ROW, "New value or only ENTER");
    mark_weighed_point(point);
    // The weight is written straight into the point, so those entered before ESC are kept.
    if (!edit_weight_in_graph(point.weight)) return;
  }
}

Picture open_graph(const InterpolationState& state) {
  set_first_window(state.points);
  open_plot_screen();
  // Without results there are no curves to show, and the graph starts with the points to be
  // edited.
  return {.view = state.results ? View::Curves : View::Data};
}

void leave_graph() {
  restore_text_mode();
  open_page();
}

// Each round of run() draws the picture and then takes one command, which may change the state,
// the view or the scale for the next round. The constructor already opens the plot screen and
// run() closes it again, so an object that is made must also be run.
class Graph {
 public:
  explicit Graph(InterpolationState& state)
      : state_(state), picture_(open_graph(state)), has_had_results_(state.results) {}

  void run() {
    do {
      draw_picture(state_, picture_);
    } while (picture_.view == View::Data ? edit_points() : follow_key());
    leave_graph();
  }

 private:
  // Each of these two takes one command, and gives false when that ends the graph.
  bool follow_key() {
    key_panel().navigate();
    // Both read the LastKey that navigate() has left. The curve keys are tried only if the key
    // does not change the view.
    if (follow_view_key() || follow_curve_key()) return true;
    if (LastKey != LEFT_CLICK_KEY) wait_key_or_click();
    return false;
  }

  bool edit_points() {
    std::optional<Click> click = KeyPanel(scale_).navigate_or_click();
    if (!click && follow_view_key()) return true;
    if (!click) click = read_plot_key();
    if (!click) return false;

    // Kept for comparison, so that picking which leaves the points as they were does not count as
    // a change.
    const std::vector<DataPoint> before = state_.points;
    const PickingEnd end = pick_points(state_.points, MAX_INTERPOLATION_POINTS, "points: ", *click);
    if (state_.points != before) accept_changed_points(state_);
    if (end == PickingEnd::Key) return false;
    // With too few points the view stays at Data, and the next round draws them and goes on
    // editing.
    if (!state_.has_enough_points()) return true;
    // exchange() returns the old flag and sets it, so the mode is forced at most once. If a fit
    // was already calculated and its points are then edited, it stays a fit.
    if (!std::exchange(has_had_results_, true)) state_.mode = Mode::Interpolation;
    calculate_interpolation(state_);
    picture_.view = View::Curves;
    return true;
  }

  // Lists only the keys that make sense at the moment: a fit in the Curves view offers i, w, c and
  // d. This is display only, as follow_curve_key() accepts its letters whether or not they are
  // listed.
  KeyPanel key_panel() const {
    const bool closed = picture_.view == View::ClosedCurve;
    const bool fitting = state_.mode == Mode::Fitting;
    KeyPanel panel(scale_);
    if (!fitting || closed) panel.add("f fitting");
    if (fitting || closed) {
      panel.add("i interpol.");
      panel.add("w weights");
    }
    if (!closed) {
      panel.add("  curve");
      panel.add("c closed");
    }
    if (!fitting && !picture_.with_trigonometric) panel.add("t trigon.");
    panel.add("d data");
    return panel;
  }

  // Each of these two gives false when LastKey is none of its keys.
  bool follow_view_key() {
    // Delete is dealt with here and must not reach handle_view_key(), whose false would make it no
    // view key.
    if (LastKey != Key::Delete && !handle_view_key(scale_)) return false;
    if (LastKey == Key::Delete || LastKey == 'G') picture_.with_trigonometric = false;
    // After D the points are shown although there are results; a view key then brings the curves
    // back. Without results the editing goes on.
    if (picture_.view == View::Data && state_.results) picture_.view = View::Curves;
    return true;
  }

  bool follow_curve_key() {
    switch (LastKey) {
      case 'C': picture_ = {.view = View::ClosedCurve}; break;
      case 'D': picture_ = {.view = View::Data}; break;
      case 'F':
        picture_ = {};
        calculate_in(Mode::Fitting);
        break;
      case 'I':
        picture_.view = View::Curves;
        calculate_in(Mode::Interpolation);
        break;
      case 'T': picture_ = {.with_trigonometric = state_.mode == Mode::Interpolation}; break;
      case 'W':
        picture_.view = View::Curves;
        input_weights(state_, picture_);
        // Needed even after ESC, since some weights may already have changed.
        calculate_interpolation(state_);
        break;
      default: return false;
    }
    return true;
  }

  void calculate_in(Mode mode) {
    state_.mode = mode;
    calculate_interpolation(state_);
  }

  InterpolationState& state_;
  Picture picture_;
  PlotScale scale_{.rule = ScaleRule::KeepNearEndOrZero};
  // Points that are calculated here for the first time are interpolated, whatever the mode was.
  bool has_had_results_;
};

}  // namespace

void interpolation_graph(InterpolationState& state) {
  Graph(state).run();
}

// Only stores the weights. Unlike the W key it calculates nothing, so that is left to the caller.
void input_weights_in_graph(InterpolationState& state) {
  input_weights(state, open_graph(state));
  leave_graph();
}

}  // namespace orvalto::interp
