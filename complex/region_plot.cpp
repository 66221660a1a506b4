// The picture of the region where the propositions hold.
#include "complex/dialogs.h"
#include "complex/region.h"
#include "kit/plot/navigation.h"
#include "kit/plot/plot_parameters.h"
#include "platform/graphics.h"

namespace orvalto::zeta {
namespace {

using Propositions = std::span<const Proposition>;

// Regions for other parameter values are laid over the picture while the legend has room.
constexpr int FIRST_LEGEND_ROW = 30;
constexpr int LAST_LEGEND_ROW = 380;
constexpr int LEGEND_GAP = 20;

constexpr int MARK_RADIUS = 3;

// The first has a line to itself; the others share the second.
void draw_captions(Propositions propositions) {
  const int count = static_cast<int>(propositions.size());
  for (int number = 1; number <= count; ++number) {
    if (number <= 2) move_to(10, 10 * number - 2);
    const bool followed = number >= 2 && number < count;
    out_text_in(relation_colour(number),
                concat(propositions[number - 1].text, followed ? ",  " : ""));
  }
}

Region scan_with_notice(Propositions propositions) {
  const WaitNotice notice;
  return scan_region(propositions, PlotWindow);
}

void draw_region(const Region& region) {
  for (const auto [column, row] : region.inside) plot_pixel(column, row, Colour::Blue);
  int number = 0;
  for (const Zeros& zeros : region.zeros) {
    set_fill_style(FillPattern::Solid, relation_colour(++number));
    for (const auto [column, row] : zeros.curve) fill_bar(column, row, column + 1, row + 1);
    for (const auto [column, row] : zeros.isolated) {
      fill_bar(column - MARK_RADIUS, row - MARK_RADIUS, column + MARK_RADIUS, row + MARK_RADIUS);
    }
  }
}

// Returns the row of the legend for the next region.
int add_region(Propositions propositions, int legend_row) {
  draw_plot_axes();
  const Region region = scan_with_notice(propositions);
  draw_region(region);
  // They come last, because taking the notice away would cut into a long one.
  draw_captions(propositions);
  set_draw_colour(Colour::Red);
  return (region.complete ? draw_parameter_values(legend_row) : legend_row) + LEGEND_GAP;
}

// This panel has them the other way up: "b p and q" at the top, "p parameter" at the bottom.
void add_parameter_keys(KeyPanel& panel) {
  const ParameterSet used = used_parameters();
  if (used.p) panel.add("p parameter");
  if (used.q) panel.add("q parameter");
  if (used.both()) panel.add("b p and q");
}

enum class Request : std::uint8_t { NewPicture, OtherParameters, End };

Request wait_for_request(PlotScale& scale) {
  for (;;) {
    KeyPanel panel(scale);
    add_parameter_keys(panel);
    panel.navigate();
    if (handle_view_key(scale) || LastKey == Key::Delete) return Request::NewPicture;
    const ParameterKey key = handle_parameter_key();
    if (key == ParameterKey::Changed) return Request::OtherParameters;
    if (key == ParameterKey::Other) return Request::End;
  }
}

}  // namespace

void plot_inequality_regions(Propositions propositions, Range interval) {
  PlotWindow.set_centred(interval);
  PlotScale scale{.one_to_one = true};
  open_plot_screen();
  for (int legend_row = FIRST_LEGEND_ROW;;) {
    legend_row = add_region(propositions, legend_row);
    const Request request = wait_for_request(scale);
    if (request == Request::End) break;
    if (request == Request::NewPicture || legend_row > LAST_LEGEND_ROW) {
      draw_plot_frame();
      legend_row = FIRST_LEGEND_ROW;
    }
  }
  close_plot_screen();
}

}  // namespace orvalto::zeta
