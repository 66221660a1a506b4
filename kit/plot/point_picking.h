// Adding and removing data points with the mouse.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kit/plot/frame.h"
#include "kit/plot/navigation.h"
#include "platform/input.h"

namespace orvalto {

// Whether the point of the plane lies within 3 pixels of the click in both directions.
bool is_under_click(Extended x, Extended y, const Click& click);

// The label and the count, at the right end of the help line.
void show_point_count(std::string_view label, std::size_t count);

// Removes the points under the click, the last point taking the place of each. When there is none,
// marks the click, and adds a point there while there is room. A Point has the members x and y;
// others keep their defaults.
template <typename Point>
void toggle_point(std::vector<Point>& points, std::size_t max_points, const Click& click) {
  const std::size_t count = points.size();
  for (std::size_t i = count; i-- > 0;) {
    if (!is_under_click(points[i].x, points[i].y, click)) continue;
    plot_point_mark(points[i].x, points[i].y, Colour::White);
    points[i] = points.back();
    points.pop_back();
  }
  if (points.size() < count) return;
  const Extended x = PlotWindow.x_at(click.x);
  const Extended y = PlotWindow.y_at(click.y);
  plot_point_mark(x, y, Colour::Blue);
  if (count >= max_points) return;
  Point& point = points.emplace_back();
  point.x = x;
  point.y = y;
}

enum class PickingEnd : bool { RightClick, Key };

// Starting with the click that KeyPanel::navigate_or_click returned, toggles a point for each left
// click and reads out the coordinates in between. A key that ends it is left in LastKey.
template <typename Point>
PickingEnd pick_points(std::vector<Point>& points, std::size_t max_points,
                       std::string_view count_label, const Click& first) {
  for (std::optional<Click> click = first; click; click = read_out_coordinates()) {
    if (click->button != MouseButtons::Left) return PickingEnd::RightClick;
    toggle_point(points, max_points, *click);
    show_point_count(count_label, points.size());
  }
  return PickingEnd::Key;
}

}  // namespace orvalto
