#include "engine/numeric/root_search.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/numeric/closed_forms.h"
#include "kit/screen/keys.h"
#include "platform/random.h"

namespace orvalto {
namespace {

constexpr int MAX_STARTS = 200;
constexpr int MAX_STEPS = 120;
constexpr int MAX_HALVINGS = 12;

// Fractions of the root's magnitude.
constexpr Extended CONVERGED_STEP = 0x1p-56L;
constexpr Extended NEAREST_PROBE = 0x1p-50L;
constexpr Extended FARTHEST_PROBE = 0x1p-22L;
constexpr Extended NEGLIGIBLE_PART = 0x1p-66L;

// A value below this fraction of the polynomial's terms has lost most of its digits.
constexpr Extended HEAVY_CANCELLATION = 0x1p-46L;
// How near to an integer a count of roots must come out.
constexpr Extended COUNT_TOLERANCE = 0.01L;
// Off both axes, where no neighbour of a root is likely to stand.
constexpr ComplexNumber PROBE_DIRECTION(0.6L, 0.8L);

Extended size_of(ComplexNumber z) {
  return std::sqrt(std::norm(z));
}

ComplexNumber without_negligible_part(ComplexNumber z) {
  const Extended bound = NEGLIGIBLE_PART * size_of(z);
  return {std::abs(z.real()) < bound ? 0 : z.real(), std::abs(z.imag()) < bound ? 0 : z.imag()};
}

// What a polynomial f looks like at z. The sums run over its roots r.
struct Sample {
  ComplexNumber z;
  ComplexNumber value;
  ComplexNumber pull;    // f'/f, the sum of 1/(z - r)
  ComplexNumber spread;  // the sum of 1/(z - r)^2

  // k near a root of multiplicity k, and far from a cluster of k roots.
  ComplexNumber apparent_multiplicity() const { return pull * pull / spread; }
  bool is_root() const { return value == 0.0L || CONVERGED_STEP * size_of(z * pull) >= 1; }
};

// The polynomial with the roots found so far divided out. The division is done on each value, not
// on the coefficients, so that no root inherits the errors of the earlier ones.
class DeflatedPolynomial {
 public:
  explicit DeflatedPolynomial(const ExactPolynomial& p)
      : exact_{p, exact_derivative(p), exact_derivative(exact_derivative(p))} {
    for (const ExactNumber& coefficient : p) rounded_.push_back(coefficient.rounded());
    quotient_ = polynomial_division(rounded_, {rounded_.back()}).quotient;
  }

  int degree() const { return polynomial_degree(quotient_); }
  const std::vector<Root>& roots() const { return roots_; }
  // Monic, and only good enough for start values.
  const Polynomial& quotient() const { return quotient_; }

  // No root lies farther from 0.
  Extended root_bound() const {
    Extended largest = 0;
    for (const Extended coefficient : rounded_) largest = std::max(largest, std::abs(coefficient));
    return largest / std::abs(rounded_.back()) + 1;
  }

  // A complex root takes its conjugate with it.
  void divide_out(const Root& root) {
    const Extended x = root.value.real();
    const Polynomial factor =
        root.is_complex() ? Polynomial{std::norm(root.value), -2 * x, 1} : Polynomial{-x, 1};
    for (int i = 0; i < root.multiplicity; ++i) {
      quotient_ = polynomial_division(quotient_, factor).quotient;
    }
    roots_.push_back(root);
    if (root.is_complex()) roots_.push_back({std::conj(root.value), root.multiplicity});
  }

  Sample at(ComplexNumber z) const {
    z = without_negligible_part(z);
    const auto [value, slope, bend] = derivatives_at(z);
    if (value == 0.0L) return {z};
    const ComplexNumber pull = slope / value;
    Sample sample{z, value, pull, pull * pull - bend / value};
    for (const Root& root : roots_) {
      const ComplexNumber term = 1.0L / (z - root.value);
      for (int i = 0; i < root.multiplicity; ++i) {
        sample.value *= term;
        sample.pull -= term;
        sample.spread -= term * term;
      }
    }
    return sample;
  }

 private:
  // p, p' and p'' by Horner's scheme, and once more without rounding where that has cancelled.
  std::array<ComplexNumber, 3> derivatives_at(ComplexNumber z) const {
    const Extended radius = size_of(z);
    ComplexNumber value;
    ComplexNumber slope;
    ComplexNumber half_bend;
    Extended terms = 0;
    for (auto coefficient = rounded_.rbegin(); coefficient != rounded_.rend(); ++coefficient) {
      half_bend = half_bend * z + slope;
      slope = slope * z + value;
      value = value * z + *coefficient;
      terms = terms * radius + std::abs(*coefficient);
    }
    if (!(size_of(value) < HEAVY_CANCELLATION * terms)) return {value, slope, 2.0L * half_bend};
    return {exact_value(exact_[0], z), exact_value(exact_[1], z), exact_value(exact_[2], z)};
  }

  std::array<ExactPolynomial, 3> exact_;
  Polynomial rounded_;
  Polynomial quotient_;
  std::vector<Root> roots_;
};

ComplexNumber start_point(const DeflatedPolynomial& f, int attempt) {
  if (attempt == 0 && f.degree() <= MAX_CLOSED_FORM_DEGREE) {
    return closed_form_roots(f.quotient()).front();
  }
  const Extended radius = f.root_bound() * random_unit();
  return std::polar(radius, 2 * PI * random_unit());
}

// Seen from afar, k roots close together look like one of multiplicity k, which Newton's steps
// approach only slowly. This goes to their centre at once, and from there out to where a root would
// be if they stood in a circle. For a true multiple root that circle is a point.
Sample jump_to_cluster(const DeflatedPolynomial& f, const Sample& from, int count) {
  const Sample centre = f.at(from.z - Extended(count) / from.pull);
  if (centre.is_root()) return centre;
  const ComplexNumber shrinking = std::pow(-centre.value / from.value, 1.0L / count);
  return f.at(centre.z + (from.z - centre.z) * shrinking);
}

// A point where the polynomial is smaller; nothing where the slope gives no direction.
std::optional<Sample> newton_step(const DeflatedPolynomial& f, const Sample& from) {
  const auto is_better = [&](const Sample& to) { return size_of(to.value) < size_of(from.value); };
  const int count = std::min(round_to_int(from.apparent_multiplicity().real()), f.degree());
  if (count > 1) {
    if (const Sample to = jump_to_cluster(f, from, count); is_better(to)) return to;
  }
  ComplexNumber step = 1.0L / from.pull;
  for (int i = 0; i < MAX_HALVINGS; ++i, step /= 2) {
    if (const Sample to = f.at(from.z - step); is_better(to)) return to;
  }
  return std::nullopt;
}

// At a small distance d from a root of multiplicity k, f'/f is k/d: that counts the root and
// corrects it. A neighbour at about that distance spoils the count, and is then taken in.
std::optional<Root> count_root(const DeflatedPolynomial& f, ComplexNumber z) {
  for (Extended fraction = NEAREST_PROBE; fraction <= FARTHEST_PROBE; fraction *= 4) {
    const Extended distance = fraction * size_of(z);
    const Sample probe = f.at(z + distance * PROBE_DIRECTION);
    const ComplexNumber measured = (probe.z - z) * probe.pull;
    const int count = round_to_int(measured.real());
    const auto misses = [count](ComplexNumber estimate) {
      return !(size_of(estimate - Extended(count)) <= COUNT_TOLERANCE);
    };
    if (misses(measured)) continue;
    if (count < 1) break;  // one of the roots that are already divided out
    if (misses(probe.apparent_multiplicity())) continue;

    ComplexNumber value = without_negligible_part(probe.z - Extended(count) / probe.pull);
    if (std::abs(value.imag()) < distance) value.imag(0);
    const Root root{value, count};
    if (count * (root.is_complex() ? 2 : 1) <= f.degree()) return root;
  }
  return std::nullopt;
}

std::optional<Root> newton_polynomial_root(const DeflatedPolynomial& f, ComplexNumber start) {
  std::optional<Sample> sample = f.at(start);
  for (int step = 0; sample && step < MAX_STEPS; ++step) {
    if (sample->is_root()) return count_root(f, sample->z);
    sample = newton_step(f, *sample);
  }
  return std::nullopt;
}

std::optional<Root> next_root(const DeflatedPolynomial& f) {
  for (int attempt = 0; attempt < MAX_STARTS && !escape_pressed(); ++attempt) {
    if (auto root = newton_polynomial_root(f, start_point(f, attempt))) return root;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<Root>> search_roots(const ExactPolynomial& p) {
  seed_random_from_clock();
  // Every tolerance is relative to the root, so the root 0 is set aside first.
  const auto lowest = std::ranges::find_if_not(p, &ExactNumber::is_zero);
  DeflatedPolynomial f(ExactPolynomial(lowest, p.end()));
  while (f.degree() > 0) {
    const std::optional<Root> root = next_root(f);
    if (!root) return std::nullopt;
    f.divide_out(*root);
  }
  std::vector<Root> roots = f.roots();
  if (lowest != p.begin()) roots.push_back({0, static_cast<int>(lowest - p.begin())});
  return roots;
}

}  // namespace orvalto
