/*
 * Keeps the tables of points and integrals within MAX_TABLE_ENTRIES, the points in ascending x,
 * and rounds results to a fixed fraction of a unit.
 */
#include "chapters/onevar/real/point_tables.h"

#include <algorithm>
#include <cmath>

namespace orvalto::real {
namespace {

constexpr Extended ROUNDING_LIMIT = 200'000;

template <typename Entry>
void append_or_replace_last(std::vector<Entry>& table, const Entry& entry) {
  // In a full table of points, sorted by x, this drops the one with the largest x.
  if (table.size() == MAX_TABLE_ENTRIES) table.pop_back();
  table.push_back(entry);
}

std::vector<TablePoint>& table_for(PointTables& tables, PointKind kind) {
  if (kind == PointKind::Root) return tables.roots;
  return kind == PointKind::Inflection ? tables.inflection_points : tables.extrema;
}

}  // namespace

void store_point(PointTables& tables, const TablePoint& point) {
  std::vector<TablePoint>& table = table_for(tables, point.kind);
  const auto same_place = [&](const TablePoint& old) {
    return old.x == point.x && old.y == point.y;
  };
  // Checked before the append, or a duplicate would push a point out of a full table.
  if (std::ranges::any_of(table, same_place)) return;
  append_or_replace_last(table, point);
  std::ranges::stable_sort(table, {}, [](const TablePoint& entry) -> Extended { return entry.x; });
}

void store_integral(PointTables& tables, const TableIntegral& integral) {
  // A full table gives up its last entry for other integrals, but not for an arc length.
  if (integral.is_arc_length && tables.integrals.size() == MAX_TABLE_ENTRIES) return;
  append_or_replace_last(tables.integrals, integral);
}

Real6 round_result(Extended value, int steps_per_unit) {
  if (std::abs(value) >= ROUNDING_LIMIT) return value;
  // With 10000 steps, 1.23456 becomes 12345.6, then 12346, and comes back as 1.2346.
  return std::nearbyint(value * steps_per_unit) / steps_per_unit;
}

Real6 round_to_4_decimals(Extended value) {
  return round_result(value, 10'000);
}

}  // namespace orvalto::real
