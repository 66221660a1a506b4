// The graph and its keys.
#include <optional>
#include <string_view>
#include <vector>

#include "chapters/onevar/real/dialogs.h"
#include "chapters/onevar/real/graph_picture.h"
#include "kit/dialogs/value_input.h"
#include "kit/plot/frame.h"
#include "kit/plot/navigation.h"

namespace orvalto::real {
namespace {

constexpr int PANEL_LOWEST_ROW = 452;

struct OverlayKey {
  std::string_view keys;  // a digit also with the shift key held
  std::string_view caption;
  Colour colour;
  CurveKind kind;
};

// From the bottom of the panel upward.
std::vector<OverlayKey> overlay_keys(const RealFunctionState& state) {
  // The panel and add_overlay both read this list, so a key that is not offered has no effect as
  // an overlay either. The evolute and y'' need second derivatives; the inverse is offered for
  // y(x) alone.
  std::vector<OverlayKey> keys;
  if (state.has_second_derivatives) {
    keys.push_back({"E", "e evolute", Colour::Red, CurveKind::Evolute});
    keys.push_back({"2\"", "2 y''(x)", Colour::LightMagenta, CurveKind::SecondDerivative});
  }
  if (state.has_first_derivatives()) {
    keys.push_back({"1!", "1 y'(x)", Colour::Cyan, CurveKind::FirstDerivative});
  }
  if (!state.is_parametric) keys.push_back({"I", "i inverse", Colour::Magenta, CurveKind::Inverse});
  if (state.taylor) keys.push_back({"T", "t Taylor", Colour::Red, CurveKind::Taylor});
  if (state.fourier) keys.push_back({"F", "f Fourier", Colour::Red, CurveKind::Fourier});
  return keys;
}

// One round of follow_keys is one picture: it lives until a key changes the view, and the next
// round draws it anew from the interval and the stored pairs of p and q. Overlays are not stored,
// so they vanish with the picture.
class Graph {
 public:
  Graph(RealFunctionState& state, const ParameterInterval& interval)
      : state_(state), interval_(interval) {}

  // Until a key ends it. Afterwards p and q are what they were.
  void run() {
    open_plot_screen();
    while (follow_keys()) draw_plot_frame();
    close_plot_screen();
    // Restoring p and q does not touch the compiled pieces, so the function must be specialised
    // again afterwards.
    parameter_curves_.restore();
    respecialise_function(state_);
  }

 private:
  // Draws a picture and adds to it until a key asks for a new one; false when it ends the graph.
  bool follow_keys() {
    // A copy, because navigating changes PlotWindow itself; the difference between the two tells
    // which strip has come into view.
    const PlotRanges drawn_window = PlotWindow;
    GraphPicture picture(state_, interval_);
    // The last pair stays in force after the loop, and overlays are drawn for it.
    for (const ParameterValues& values : parameter_curves_.pairs()) {
      set_parameter_values(values);
      respecialise_function(state_);
      picture.add_curve(CurveKind::Function);
    }
    do {
      wait_for_key();
      // Must precede the return below, since the next picture is built from the adapted interval.
      if (state_.is_parametric && is_navigation_key(LastKey)) {
        adjust_parameter_interval(interval_, function_curve(), LastKey, drawn_window, PlotWindow);
      }
      if (handle_view_key(scale_) || LastKey == LEFT_CLICK_KEY) return true;
    } while (add_overlay(picture) || add_parameter_curve(picture));
    return false;
  }

  void wait_for_key() const {
    KeyPanel panel(scale_, PANEL_LOWEST_ROW);
    if (parameter_curves_.has_room()) panel.add_parameter_keys();
    for (const OverlayKey& key : overlay_keys(state_)) panel.add(key.caption, key.colour);
    panel.navigate();
  }

  // Each of these two gives false when LastKey is none of its keys.
  bool add_overlay(GraphPicture& picture) const {
    for (const OverlayKey& key : overlay_keys(state_)) {
      if (!is_one_of(LastKey, key.keys)) continue;
      picture.add_curve(key.kind);
      return true;
    }
    return false;
  }

  bool add_parameter_curve(GraphPicture& picture) {
    if (!is_one_of(LastKey, "BPQ")) return false;
    // A series was expanded for the old p and q and would no longer fit the curve.
    state_.drop_series();
    // With no room left the key is swallowed; false would end the graph.
    if (!parameter_curves_.has_room()) return true;
    const ParameterKey outcome = handle_parameter_key();
    if (outcome == ParameterKey::Changed) {
      // The order matters: the new piece is compiled first, then the interval of t is fitted to
      // it, and the curve is drawn last.
      respecialise_function(state_);
      parameter_curves_.add_present_values();
      if (state_.is_parametric) extend_parameter_interval(interval_, function_curve(), PlotWindow);
      picture.add_curve(CurveKind::Function);
    }
    return outcome != ParameterKey::Other;
  }

  // Made afresh at each call, because its formulas depend on the present p and q.
  GraphCurve function_curve() const { return {state_, CurveKind::Function}; }

  RealFunctionState& state_;
  ParameterInterval interval_;
  ParameterCurves parameter_curves_;
  PlotScale scale_;
};

}  // namespace

void show_function_graph(RealFunctionState& state) {
  const auto typed = input_interval('\n' + interval_prompt(state), "             b= ");
  if (!typed) return;
  const FirstView view = first_view(state, {typed->a, typed->b});
  // The window must be in place before the graph runs, as the picture is drawn in it.
  PlotWindow = view.window;
  Graph(state, view.interval).run();
}

}  // namespace orvalto::real
