// The graph and its keys.
#include <string>
#include <variant>
#include <vector>

#include "chapters/onevar/rational/dialogs.h"
#include "chapters/onevar/rational/graph_picture.h"
#include "kit/plot/frame.h"
#include "kit/plot/navigation.h"
#include "kit/plot/plot_parameters.h"
#include "kit/screen/keys.h"
#include "kit/screen/screen.h"

namespace orvalto::rational {
namespace {

constexpr int PANEL_LOWEST_ROW = 452;

class Graph {
 public:
  Graph(const TypedFunction& typed, const RationalFunction& function)
      : typed_(typed), curves_{function} {}

  // Until a key ends it. Afterwards p and q are what they were.
  void run() {
    open_plot_screen();
    while (follow_keys()) draw_plot_frame();
    close_plot_screen();
    parameter_curves_.restore();
  }

 private:
  const RationalFunction* curve(std::size_t index) const {
    return std::get_if<RationalFunction>(&curves_[index]);
  }
  const RationalFunction* newest_curve() const { return curve(curves_.size() - 1); }

  // Draws a picture and adds to it until a key asks for a new one; false when it ends the graph.
  bool follow_keys() {
    GraphPicture picture(function_text(typed_));
    for (std::size_t i = 0; i < curves_.size(); ++i) {
      set_parameter_values(parameter_curves_.pairs()[i]);
      picture.add_function(curve(i));
    }
    do {
      wait_for_key();
      if (handle_view_key(scale_)) return true;
    } while (add_integral(picture) || add_parameter_curve(picture));
    return false;
  }

  void wait_for_key() const {
    KeyPanel panel(scale_, PANEL_LOWEST_ROW);
    panel.add("i integral", INTEGRAL_COLOUR);
    if (parameter_curves_.has_room()) panel.add_parameter_keys();
    panel.navigate();
  }

  // Each of these two gives false when LastKey is none of its keys.
  bool add_integral(GraphPicture& picture) const {
    if (LastKey != 'I') return false;
    if (const RationalFunction* function = newest_curve()) picture.add_integral(*function);
    return true;
  }

  bool add_parameter_curve(GraphPicture& picture) {
    if (!parameter_curves_.has_room() || handle_parameter_key() != ParameterKey::Changed) {
      return false;
    }
    parameter_curves_.add_present_values();
    curves_.push_back(calculate_rational_function(typed_));
    picture.add_function(newest_curve());
    return true;
  }

  const TypedFunction& typed_;
  ParameterCurves parameter_curves_;
  // One for each pair of parameter_curves_.
  std::vector<std::variant<RationalFunction, CalculationFailure>> curves_;
  PlotScale scale_{.rule = ScaleRule::KeepNearEnd};
};

}  // namespace

void rational_graph(const TypedFunction& typed, const RationalFunction& function) {
  PlotWindow = first_window(function);
  Graph(typed, function).run();
  open_page();
}

}  // namespace orvalto::rational
