// The keys under a plot. A chapter's loop reads:
//
//   KeyPanel panel(scale);
//   panel.add("i integral", Colour::LightMagenta);
//   panel.navigate();
//   if (handle_view_key(scale)) redraw(); else if (LastKey == 'I') ... else close_plot_screen();
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kit/plot/plot_window.h"
#include "kit/screen/keys.h"
#include "platform/colour.h"
#include "platform/input.h"

namespace orvalto {

// Whether a left click under a plot starts the read-out of the pointer's coordinates.
inline bool CoordinateReadoutOn = true;

// What the clicks leave in LastKey.
inline constexpr char LEFT_CLICK_KEY = 'Y';
inline constexpr char RIGHT_CLICK_KEY = ' ';

// Waits for a key or a click and leaves it in LastKey, in upper case. A click is also returned.
std::optional<Click> read_plot_key();

// What the read-out calls the two coordinates.
struct ReadoutNames {
  std::string_view x = "x";
  std::string_view y = "y";
};

// Shows the pointer's coordinates on the help line until read_plot_key has a key or a click.
std::optional<Click> read_out_coordinates(const ReadoutNames& names = {});

// Shows the help line, waits for one key, leaves it in LastKey and changes PlotWindow as it asks.
// A left click starts the read-out (without CoordinateReadoutOn it counts as a right one); there a
// key acts as usual, a left click returns LEFT_CLICK_KEY, and a right click goes back to waiting.
void navigate_plot(const ReadoutNames& names = {});

// The 1:1 scale of one plot.
struct PlotScale {
  ScaleRule rule = ScaleRule::KeepFarEnd;
  bool one_to_one = false;
};

// Carries out LastKey when it is G, or S while the scale is not 1:1; a vertical zoom ends that
// scale. True for these and all navigation keys: the picture must be drawn again.
bool handle_view_key(PlotScale& scale);

// The list of keys to the right of the frame. It grows upward from "mouse", "g grid" and, while
// that key acts, "s scale 1:1".
class KeyPanel {
 public:
  explicit KeyPanel(const PlotScale& scale, int lowest_row = 461);

  // The caption's text must outlive the panel.
  void add(std::string_view caption, Colour colour = Colour::Blue);
  // "b p and q", "q parameter" and "p parameter", as far as the parameters are in use.
  void add_parameter_keys();

  // Shows the panel during one navigate_plot.
  void navigate(const ReadoutNames& names = {}) const;
  // The same for a plot whose points can be edited: a click is returned and starts no read-out.
  std::optional<Click> navigate_or_click() const;

 private:
  struct Line {
    std::string_view caption;
    Colour colour;
  };
  void draw() const;
  void clear() const;

  std::vector<Line> lines_;
  int lowest_row_;
};

}  // namespace orvalto
