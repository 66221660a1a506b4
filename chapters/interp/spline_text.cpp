#include "chapters/interp/spline_text.h"

#include <cmath>

#include "chapters/interp/number_style.h"
#include "platform/text.h"

namespace orvalto::interp {
namespace {

constexpr Extended TOLERATED_MISS = 0.01L;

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

Extended miss_of(const CubicSpline& spline, const NumberStyle& style) {
  Extended miss = 0;
  for (std::size_t i = 0; i < spline.size(); ++i) {
    const SplinePiece& piece = spline[i];
    const SplinePiece written{style.rounded(piece.start), style.rounded(piece.a),
                              style.rounded(piece.b), style.rounded(piece.c),
                              style.rounded(piece.d)};
    miss = worse_miss(miss, written.value(piece.start) - piece.a);
    if (i + 1 < spline.size()) {
      miss = worse_miss(miss, written.value(spline[i + 1].start) - spline[i + 1].a);
    }
  }
  return miss;
}

// Unlike other sums, a piece keeps its terms with the coefficients 0 and 1, so that all pieces
// read alike.
class PieceWriter {
 public:
  explicit PieceWriter(const NumberStyle& style) : style_(style) {}

  PieceText left_tangent(const SplinePiece& piece) const {
    const std::string base = shifted_x(piece);
    return {"x < " + style_.text(piece.start),
            concat(style_.text(piece.b), '*', base, base == "x" ? "" : " ", constant(piece))};
  }

  // The first cubic has no square, as the spline begins without curvature.
  PieceText cubic(const SplinePiece& piece, Extended end, bool is_first) const {
    const std::string base = shifted_x(piece);
    std::string formula = concat(style_.text(piece.d), '*', base, "^3 ");
    if (!is_first) formula += concat(with_sign(piece.c), '*', base, "^2 ");
    formula += concat(with_sign(piece.b), '*', base, ' ', constant(piece));
    return {concat(style_.text(piece.start), " <= x <= ", style_.text(end)), formula};
  }

  PieceText right_tangent(const SplinePiece& piece) const {
    return {"x > " + style_.text(piece.start),
            concat(style_.text(piece.b), '*', shifted_x(piece), ' ', constant(piece))};
  }

 private:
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
    return shift.empty() ? "x" : concat("(x", shift, ')');
  }

  NumberStyle style_;
};

}  // namespace

std::optional<std::vector<PieceText>> spline_text(const CubicSpline& exact, SortedPoints points) {
  const CubicSpline spline = without_noise(exact, points);
  const auto style = faithful_style(
      points, TOLERATED_MISS, [&](const NumberStyle& tried) { return miss_of(spline, tried); });
  if (!style) return std::nullopt;
  const PieceWriter writer(*style);
  std::vector<PieceText> texts{writer.left_tangent(spline.front())};
  for (std::size_t i = 0; i + 1 < spline.size(); ++i) {
    texts.push_back(writer.cubic(spline[i], spline[i + 1].start, i == 0));
  }
  texts.push_back(writer.right_tangent(spline.back()));
  return texts;
}

}  // namespace orvalto::interp
