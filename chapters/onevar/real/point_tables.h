// The results that have been found for the present function.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/real6.h"

namespace orvalto::real {

inline constexpr std::size_t MAX_TABLE_ENTRIES = 15;

enum class PointKind : std::uint8_t { Root, Minimum, Maximum, Inflection };

struct TablePoint {
  PointKind kind;
  Real6 x;
  Real6 y;
};

struct TableIntegral {
  std::string lower_text;
  std::string upper_text;
  Real6 value;
  bool is_arc_length = false;
};

// In a full table a new entry takes the place of the last one.
struct PointTables {
  // In rising order of x.
  std::vector<TablePoint> roots;
  std::vector<TablePoint> extrema;
  std::vector<TablePoint> inflection_points;
  // In the order of their calculation.
  std::vector<TableIntegral> integrals;

  bool has_points() const {
    return !roots.empty() || !extrema.empty() || !inflection_points.empty();
  }
  bool has_results() const { return has_points() || !integrals.empty(); }
};

// Enters the point into the table of its kind, unless it is there already.
void store_point(PointTables& tables, const TablePoint& point);

// An arc length never displaces an entry.
void store_integral(PointTables& tables, const TableIntegral& integral);

// To the nearest multiple of 1/steps_per_unit. From 200000 up a value stays as it is.
Real6 round_result(Extended value, int steps_per_unit);
Real6 round_to_4_decimals(Extended value);

}  // namespace orvalto::real
