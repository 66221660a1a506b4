#include "complex/region.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "complex/nearby_zero.h"
#include "kit/plot/curve_pen.h"
#include "kit/screen/keys.h"

namespace orvalto::zeta {
namespace {

constexpr int FIRST_ROW = FRAME_TOP + 2;
constexpr int ROW_STEP = 3;
constexpr int ROW_COUNT = FRAME_HEIGHT / ROW_STEP + 1;

// An imaginary part this much smaller than the real one is rounding noise.
constexpr Extended IMAGINARY_NOISE = 1e-13L;

// Halving a step so often shrinks the values around a zero to less than this share of what they
// were. Around a pole or a jump they stay.
constexpr int HALVINGS = 12;
constexpr Extended SHRINKAGE = 0.25L;

// A difference that does not change its sign has a zero where it is small and grows steeply.
constexpr Extended SMALL_DIFFERENCE = 0.1L;
constexpr Extended STEEP_GROWTH = 1.5L;

struct Sample {
  ScreenPoint point{};
  std::optional<Complex> difference;
  // The same where it is real.
  std::optional<Extended> value;
};

Pixel pixel_of(ScreenPoint point) {
  return {round_to_int(point.column), round_to_int(point.row)};
}

constexpr int row_at(int index) {
  return FIRST_ROW + ROW_STEP * index;
}

bool sign_changes(const Sample& a, const Sample& b) {
  return a.value && b.value && (*a.value < 0) != (*b.value < 0);
}

Extended size_of(const Sample& sample) {
  return std::abs(sample.value.value_or(0));
}

// Follows one proposition across the frame, column by column.
class ColumnScan {
 public:
  ColumnScan(const Proposition& proposition, const PlotRanges& window)
      : proposition_(proposition), window_(window) {}

  void move_to_column(int column) {
    previous_ = samples_;
    for (int i = 0; i < ROW_COUNT; ++i) {
      samples_[i] = sample_at({static_cast<Extended>(column), static_cast<Extended>(row_at(i))});
    }
  }

  bool holds_at(int index) const {
    const std::optional<Extended>& value = samples_[index].value;
    return value && relation_holds(proposition_.relation, *value);
  }

  // The zeros in this column, and between it and the one before.
  void find_zeros(Zeros& zeros) const {
    const auto add = [&zeros](std::optional<ScreenPoint> zero) {
      if (zero) zeros.curve.push_back(pixel_of(*zero));
    };
    for (int i = 0; i < ROW_COUNT; ++i) {
      const Sample& here = samples_[i];
      const Sample& above = samples_[std::max(i - 1, 0)];
      const Sample& below = samples_[std::min(i + 1, ROW_COUNT - 1)];
      if (sign_changes(previous_[i], here)) add(zero_between(previous_[i], here));
      if (sign_changes(above, here)) {
        add(zero_between(above, here));
      } else if (!sign_changes(here, below) && touches_zero(here)) {
        add(here.point);
      }
      if (proposition_.relation == Relation::Equal) {
        add_complex_zero(here, previous_[i], i > 0 ? above : below, zeros);
      }
    }
  }

 private:
  Sample sample_at(ScreenPoint point) const {
    const Outcome<Complex> f = evaluate_complex_formula(
        proposition_.difference, {window_.x_at(point.column), window_.y_at(point.row)});
    if (!f.ok()) return {point};
    const bool real = std::abs(f.value.imag()) <= IMAGINARY_NOISE * std::abs(f.value.real());
    return {point, f.value, real ? std::optional(f.value.real()) : std::nullopt};
  }

  // Looks for one where the difference is not real, and no larger than its changes towards the
  // neighbours in the row and in the column.
  void add_complex_zero(const Sample& here, const Sample& in_row, const Sample& in_column,
                        Zeros& zeros) const {
    if (!here.difference || !in_row.difference || !in_column.difference) return;
    if (here.value && in_row.value && in_column.value) return;
    const Extended change = modulus(*in_row.difference - *here.difference) +
                            modulus(*in_column.difference - *here.difference);
    if (modulus(*here.difference) > change) return;
    const auto zero = find_nearby_zero(
        [this](Complex place) {
          return sample_at({place.real(), place.imag()}).difference;
        },
        {here.point.column, here.point.row}, change);
    if (!zero) return;
    const Pixel pixel = pixel_of({zero->place.real(), zero->place.imag()});
    (zero->isolated ? zeros.isolated : zeros.curve).push_back(pixel);
  }

  std::optional<ScreenPoint> zero_between(Sample a, Sample b) const {
    const Extended first_gap = size_of(a) + size_of(b);
    for (int i = 0; i < HALVINGS; ++i) {
      const Sample middle =
          sample_at({(a.point.column + b.point.column) / 2, (a.point.row + b.point.row) / 2});
      if (!middle.value) return std::nullopt;
      (sign_changes(a, middle) ? b : a) = middle;
    }
    if (size_of(a) + size_of(b) > SHRINKAGE * first_gap) return std::nullopt;
    return a.point;
  }

  bool touches_zero(const Sample& sample) const {
    const Extended y = window_.y_at(sample.point.row);
    if (!sample.value || size_of(sample) >= SMALL_DIFFERENCE * (std::sqrt(std::abs(y)) + 1)) {
      return false;
    }
    const Sample lower = sample_at({sample.point.column, sample.point.row + 1});
    return STEEP_GROWTH * size_of(sample) < size_of(lower);
  }

  const Proposition& proposition_;
  const PlotRanges& window_;
  std::array<Sample, ROW_COUNT> samples_{};
  std::array<Sample, ROW_COUNT> previous_{};
};

}  // namespace

Region scan_region(std::span<const Proposition> propositions, const PlotRanges& window) {
  Region region;
  region.zeros.resize(propositions.size());
  std::vector<ColumnScan> scans;
  for (const Proposition& proposition : propositions) scans.emplace_back(proposition, window);

  for (int column = FRAME_LEFT; column <= FRAME_RIGHT; ++column) {
    if (escape_pressed()) return region;
    for (std::size_t k = 0; k < scans.size(); ++k) {
      scans[k].move_to_column(column);
      scans[k].find_zeros(region.zeros[k]);
    }
    for (int i = 0; i < ROW_COUNT; ++i) {
      const auto holds = [i](const ColumnScan& scan) { return scan.holds_at(i); };
      if (std::ranges::all_of(scans, holds)) region.inside.push_back({column, row_at(i)});
    }
  }
  region.complete = true;
  return region;
}

}  // namespace orvalto::zeta
