#include "chapters/interp/spline_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chapters/interp/number_style.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::interp {
namespace {

// So that points on a line give the line.
CubicSpline without_noise(CubicSpline spline, SortedPoints points) {
  const Extended noise = noise_level(points);
  const Extended gap = (points.back().x - points.front().x) / (points.size() - 1);
  const auto is_straight = [&](const SplinePiece& piece) {
    return std::fabs(piece.c) * gap * gap < noise;
  };
  for (std::size_t i = 0; i + 1 < spline.size(); ++i) {
    if (!is_straight(spline[i])) continue;
    spline[i].c = 0;
    if (is_straight(spline[i + 1])) spline[i].d = 0;
  }
  return spline;
}

// Far from 0 the powers of x - start leave the number domain, the coefficients go below it, and
// the formula reader refuses to let x and start cancel: then each piece is written in units of a
// power of ten, as 3.125*(x*1E-36+2)^3. The reader takes no quotient of two large numbers, so x
// is multiplied by the inverse.
struct XUnit {
  Extended size = 1;
  Extended inverse = 1;
  std::string text;  // of the inverse; empty for 1

  // The piece in that unit: its start and coefficients divided and multiplied by its powers.
  SplinePiece scaled(const SplinePiece& piece) const {
    return {piece.start / size, piece.a, piece.b * size, piece.c * size * size,
            piece.d * size * size * size};
  }
};

XUnit unit_of_widths(SortedPoints points) {
  const Extended mean_width = (points.back().x - points.front().x) / (points.size() - 1);
  const int power = static_cast<int>(std::round(std::log10(mean_width)));
  const std::string inverse = concat("1E", -power);
  return {std::pow(10.0L, power), number_text_value(inverse), inverse};
}

// The value at x of a piece scaled to `unit`, as the reader takes it.
Extended value_in_unit(const SplinePiece& piece, const XUnit& unit, Extended x) {
  const Extended u = x * unit.inverse - piece.start;
  return ((piece.d * u + piece.c) * u + piece.b) * u + piece.a;
}

// Whether the written pieces give the spline's values at both ends, as far as they are shown. The
// tangents are checked at their points, where a rounded shift already tells.
bool keeps_values(const CubicSpline& spline, const NumberStyle& style, const XUnit& unit,
                  Extended height) {
  for (std::size_t i = 0; i < spline.size(); ++i) {
    const SplinePiece piece = unit.scaled(spline[i]);
    const SplinePiece written{style.rounded(piece.start), style.rounded(piece.a),
                              style.rounded(piece.b), style.rounded(piece.c),
                              style.rounded(piece.d)};
    const std::size_t last = std::min(i + 1, spline.size() - 1);
    for (std::size_t end = i; end <= last; ++end) {
      if (!keeps_value(value_in_unit(written, unit, spline[end].start), spline[end].a, height))
        return false;
    }
  }
  return true;
}

// Unlike other sums, a piece keeps its terms with the coefficients 0 and 1, so that all pieces
// read alike.
class PieceWriter {
 public:
  PieceWriter(const NumberStyle& style, XUnit unit) : style_(style), unit_(std::move(unit)) {}

  PieceText left_tangent(const SplinePiece& exact) const {
    const SplinePiece piece = unit_.scaled(exact);
    const std::string base = shifted_x(piece);
    return {"x < " + label(exact.start),
            concat(style_.text(piece.b), '*', base, base == "x" ? "" : " ", constant(piece))};
  }

  // The first cubic has no square, as the spline begins without curvature.
  PieceText cubic(const SplinePiece& exact, Extended end, bool is_first) const {
    const SplinePiece piece = unit_.scaled(exact);
    const std::string base = shifted_x(piece);
    std::string formula = concat(style_.text(piece.d), '*', base, "^3 ");
    if (!is_first) formula += concat(with_sign(piece.c), '*', base, "^2 ");
    formula += concat(with_sign(piece.b), '*', base, ' ', constant(piece));
    return {concat(label(exact.start), " <= x <= ", label(end)), formula};
  }

  PieceText right_tangent(const SplinePiece& exact) const {
    const SplinePiece piece = unit_.scaled(exact);
    return {"x > " + label(exact.start),
            concat(style_.text(piece.b), '*', shifted_x(piece), ' ', constant(piece))};
  }

 private:
  // A range is read, not typed: 2E36 in place of the formula's (2E33*1000).
  std::string label(Extended x) const {
    const std::string text = style_.text(x);
    return text.find('(') == std::string::npos ? text : format_number(x);
  }

  std::string with_sign(Extended value) const {
    const std::string text = style_.text(value);
    return text.starts_with('-') ? text : '+' + text;
  }

  // Nothing for 0.
  std::string summand(Extended value) const {
    return style_.text(value) == "0" ? "" : with_sign(value);
  }

  std::string constant(const SplinePiece& piece) const { return summand(piece.a); }

  std::string shifted_x(const SplinePiece& piece) const {
    const std::string shift = summand(-piece.start);
    const std::string x = unit_.text.empty() ? "x" : "x*" + unit_.text;
    return x == "x" && shift.empty() ? x : concat('(', x, shift, ')');
  }

  NumberStyle style_;
  XUnit unit_;
};

// Nothing when the pieces in this unit cannot be written so that the reader gives their values.
std::optional<std::vector<PieceText>> written_pieces(const CubicSpline& spline, SortedPoints points,
                                                     const XUnit& unit) {
  const Extended height = data_height(points);
  const auto style = faithful_style(
      [&](const NumberStyle& tried) { return keeps_values(spline, tried, unit, height); });
  if (!style) return std::nullopt;
  const PieceWriter writer(*style, unit);
  const auto at_knot = [&](std::size_t i) { return ValueCheck{spline[i].start, spline[i].a}; };
  std::vector<PieceText> texts{writer.left_tangent(spline.front())};
  std::vector<std::vector<ValueCheck>> checks{{at_knot(0)}};
  for (std::size_t i = 0; i + 1 < spline.size(); ++i) {
    texts.push_back(writer.cubic(spline[i], spline[i + 1].start, i == 0));
    checks.push_back({at_knot(i), at_knot(i + 1)});
  }
  texts.push_back(writer.right_tangent(spline.back()));
  checks.push_back({at_knot(spline.size() - 1)});
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (!reads_back(texts[k].formula, checks[k], height)) return std::nullopt;
  }
  return texts;
}

}  // namespace

std::optional<std::vector<PieceText>> spline_text(const CubicSpline& exact, SortedPoints points) {
  const CubicSpline spline = without_noise(exact, points);
  if (auto texts = written_pieces(spline, points, XUnit{})) return texts;
  return written_pieces(spline, points, unit_of_widths(points));
}

}  // namespace orvalto::interp
