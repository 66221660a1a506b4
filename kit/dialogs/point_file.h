// Point files: records of two Real6, x then y, and nothing else.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/real6.h"

namespace orvalto {

struct PointFileRecord {
  Real6 x;
  Real6 y;
};

// A point with a coordinate that is no finite Real6 has no record and is left out.
std::string encode_points(std::span<const PointFileRecord> points);
// Nothing when the bytes end within a record.
std::optional<std::vector<PointFileRecord>> decode_points(std::string_view bytes);

// Saves the points in a "dat" file of the user's choice.
bool save_points_dialog(std::span<const PointFileRecord> points);

// Whether a chapter takes a file of no points.
enum class EmptyPointFile : bool { Refused, Taken };

// All the points of a "dat" file of the user's choice, on a cleared window. A truncated file, or
// an empty one that is refused, is answered with " Wrong format of data!".
std::optional<std::vector<PointFileRecord>> load_points_dialog(
    EmptyPointFile empty = EmptyPointFile::Refused);

// Tells how many points the loaded file contains, drops those beyond the limit with a warning, and
// waits for a key.
void confirm_loaded_points(std::vector<PointFileRecord>& points, std::size_t limit);

}  // namespace orvalto
