// The transport methods only add and subtract, so they can do without a tolerance that would let a
// prohibitive cost or an inexhaustible offer swallow the small numbers beside it.
#pragma once

#include "platform/real6.h"

namespace orvalto::linalg::transport {

// A sum of stored numbers, carried to twice the digits of an Extended. It knows by how much its
// terms may have been rounded when they were stored; a whole number is taken to be exact.
class Tally {
 public:
  Tally() = default;
  explicit Tally(Real6 term);

  // 0 when the rounding of the terms is all that is left: 0.1 + 0.2 - 0.3.
  Extended value() const;
  Extended doubt() const { return doubt_; }

  Tally& operator+=(const Tally& other);
  Tally& operator-=(const Tally& other);
  friend Tally operator-(Tally a, const Tally& b) { return a -= b; }
  // By more than the rounding of their terms.
  friend bool operator<(const Tally& a, const Tally& b) { return (a - b).value() < 0; }

 private:
  void add(Extended high, Extended low, Extended doubt);

  Extended high_ = 0;
  Extended low_ = 0;  // what the additions to high_ have dropped
  Extended doubt_ = 0;
};

}  // namespace orvalto::linalg::transport
