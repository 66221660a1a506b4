// Typing, listing and editing data points on the text screen. The chapter keeps the points.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/dialogs/point_file.h"

namespace orvalto {

// What a chapter takes as a coordinate: from -largest to largest.
struct CoordinateLimit {
  Extended largest = std::numeric_limits<Extended>::infinity();
};

// Asks for points until ESC or until there are `most`; `least` is only named in the heading.
std::vector<PointFileRecord> type_points(std::size_t least, std::size_t most,
                                         CoordinateLimit limit = {});

// Clears the screen, writes the heading, and for each index from 0 a line with the point's number
// and what `write_point` adds; it waits after every full page. Afterwards the window is the whole
// screen. Returns the screen row below the list.
int list_points(std::string_view heading, std::size_t count,
                const std::function<void(std::size_t)>& write_point);

// Each asks for the number of one of `count` points and gives its index; nothing after ESC.
std::optional<std::size_t> ask_point_to_change(std::size_t count);
std::optional<std::size_t> ask_point_to_remove(std::size_t count);

// " OLD: X=" and " Y=" with so many decimals, on a line of their own.
void show_old_point(const PointFileRecord& point, int decimals);

// The questions " NEW: X=" and "      Y=". After ESC they give false and the value stays.
bool input_new_x(Real6& x, CoordinateLimit limit = {});
bool input_new_y(Real6& y, CoordinateLimit limit = {});
// Both of them; nothing after ESC.
std::optional<PointFileRecord> input_new_point(CoordinateLimit limit = {});

}  // namespace orvalto
