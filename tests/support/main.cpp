// The entry of every test program.
#include <gtest/gtest.h>

#include "support/last_words.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  px::test::name_the_test_at_death();
  return RUN_ALL_TESTS();
}
