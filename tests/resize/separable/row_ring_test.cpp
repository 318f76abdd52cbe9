/*
 * Checks the ring of row buffers that lets a vertical pass reuse rows it has already filtered.
 * Each buffer is a single number that records the offset it was filled from, so after a move the
 * tests can see both how many rows were filtered and whether the window holds the right rows in
 * order.
 */
#include "resize/separable/row_ring.h"

#include <gtest/gtest.h>

namespace px::test {
namespace {

struct Move {
  int base;
  int filled;  // Rows that must be filtered.
  int first;   // The window's first row afterwards.
};

template <int Taps>
void check_moves(std::initializer_list<Move> moves) {
  // The last step takes offsets past 32 bits.
  for (const int64_t step : {1, 100, -100, INT32_MIN}) {
    int64_t held[Taps];
    std::array<int64_t*, Taps> buffers;
    for (int tap = 0; tap < Taps; ++tap) buffers[tap] = &held[tap];
    RszRowRing<int64_t, Taps> ring(buffers, step);
    for (const Move& move : moves) {
      int filled = 0;
      // The callback writes through rows(), so the ring must have turned its buffers before it
      // asks for a row.
      ring.move_to(move.base * step, [&](int tap, int64_t offset) {
        *ring.rows()[tap] = offset;
        ++filled;
      });
      EXPECT_EQ(filled, move.filled) << "base " << move.base << ", step " << step;
      for (int tap = 0; tap < Taps; ++tap) EXPECT_EQ(*ring.rows()[tap], (move.first + tap) * step);
    }
  }
}

TEST(RowRing, FiltersOnlyTheRowsThatEnter) {
  check_moves<2>({{0, 2, 0}, {0, 0, 0}, {1, 1, 1}, {3, 2, 3}, {9, 2, 9}});
  // With four taps the window starts one row before the base. Moving from base -2 to 0 takes it
  // from rows -3..0 to -1..2, so two rows enter; a move of four or more replaces all of them.
  check_moves<4>({{-3, 4, -4}, {-2, 1, -3}, {0, 2, -1}, {3, 3, 2}, {10, 4, 9}});
  check_moves<6>({{5, 6, 3}, {5, 0, 3}, {6, 1, 4}, {10, 4, 8}, {15, 5, 13}, {22, 6, 20}});
}

TEST(RowRing, KeepsItsWindowWhenTheBaseMovesBack) {
  // Base 9 would need rows 8 to 11, but the ring stays at 11 to 14 and filters nothing. Bases must
  // therefore not decrease if each is to get its own rows.
  check_moves<4>({{10, 4, 9}, {12, 2, 11}, {9, 0, 11}, {13, 1, 12}});
}

TEST(RowRing, HoldsOneRowThroughoutForAStepOfZero) {
  int64_t upper = 0, lower = 0;
  RszRowRing<int64_t, 2> ring({&upper, &lower}, 0);
  for (int move = 0; move < 3; ++move)
    ring.move_to(7, [&](int tap, int64_t offset) { *ring.rows()[tap] += offset; });
  EXPECT_EQ(upper, 7);
  EXPECT_EQ(lower, 7);
}

}  // namespace
}  // namespace px::test
