// Moves and colour conversions of a 1920 x 1080 frame.
#include "support/comparison.h"

namespace px::bench {
namespace {

const Picture rgb(kFullHd, 3), rgb_out(kFullHd, 3);

const Comparisons kRows{
    {{"copy", [] { px_copy_u8c3(rgb.data(), rgb.step(), rgb_out.data(), rgb_out.step(), kFullHd); }},
     frame_memcpy(),
     1.2},
};

}  // namespace
}  // namespace px::bench
