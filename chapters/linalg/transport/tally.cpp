#include "chapters/linalg/transport/tally.h"

#include <cmath>

#include "engine/numeric/exact_number.h"

namespace orvalto::linalg::transport {
namespace {

// An entry is rounded when it is stored, and so was a p or q in it.
constexpr Extended ENTRY_ROUNDING = 2 * REAL6_ROUNDING;

}  // namespace

Tally::Tally(Real6 term)
    : high_(term), doubt_(high_ == std::rint(high_) ? 0 : ENTRY_ROUNDING * std::abs(high_)) {}

Extended Tally::value() const {
  const Extended sum = high_ + low_;
  return std::abs(sum) <= doubt_ ? 0 : sum;
}

Tally& Tally::operator+=(const Tally& other) {
  add(other.high_, other.low_, other.doubt_);
  return *this;
}

Tally& Tally::operator-=(const Tally& other) {
  add(-other.high_, -other.low_, other.doubt_);
  return *this;
}

void Tally::add(Extended high, Extended low, Extended doubt) {
  const Extended sum = high_ + high;
  const Extended dropped =
      std::abs(high_) >= std::abs(high) ? (high_ - sum) + high : (high - sum) + high_;
  high_ = sum;
  low_ += low + dropped;
  doubt_ += doubt;
}

}  // namespace orvalto::linalg::transport
