// Orders in which to add float terms. Float addition is not associative, so a pass's order is part of its
// result. `Order::sum(terms)` takes anything that can be indexed, of scalars or of vectors.
#pragma once

#include "core/level.h"

namespace px {

// The terms with these indices, from left to right.
template <int... Index>
struct InOrder {
  template <class Terms>
  PX_INLINE static auto sum(const Terms& terms) {
    return (... + terms[Index]);
  }
};

// The sums of the groups, from left to right.
template <class... Group>
struct Grouped {
  template <class Terms>
  PX_INLINE static auto sum(const Terms& terms) {
    return (... + Group::sum(terms));
  }
};

// As if begun from +0, which only shows when every term is -0.
template <class Order>
struct FromZero {
  template <class Terms>
  PX_INLINE static auto sum(const Terms& terms) {
    return Order::sum(terms) + 0.0f;
  }
};

using Sequential4 = InOrder<0, 1, 2, 3>;
using Pairs4 = Grouped<InOrder<0, 1>, InOrder<2, 3>>;
using EvenOdd4 = Grouped<InOrder<0, 2>, InOrder<1, 3>>;
using OuterInner4 = Grouped<InOrder<0, 3>, InOrder<1, 2>>;

using Sequential6 = InOrder<0, 1, 2, 3, 4, 5>;
using Pairs6 = Grouped<InOrder<0, 1>, InOrder<2, 3>, InOrder<4, 5>>;
using PairsFromRight6 = Grouped<InOrder<0, 1>, Grouped<InOrder<2, 3>, InOrder<4, 5>>>;
using OuterPairs6 = Grouped<InOrder<0, 4>, InOrder<1, 5>, InOrder<2, 3>>;
using EvenOdd6 = Grouped<InOrder<0, 2, 4>, InOrder<1, 3, 5>>;
using EvenOddEndsFirst6 = Grouped<InOrder<0, 4, 2>, InOrder<1, 5, 3>>;

}  // namespace px
