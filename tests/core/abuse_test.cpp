// Every entry of the foundation with random and extreme arguments.
#include <algorithm>
#include <bit>
#include <functional>
#include <memory>

#include "support/image.h"
#include "support/levels.h"

namespace px::test {
namespace {

// One argument list for every entry. What `parameter` means is up to the entry's lambda, and some
// ignore it.
struct Call {
  const uint8_t* src;
  int32_t src_step;
  uint8_t* dst;
  int32_t dst_step;
  PxSize size;
  int32_t parameter;
};

struct Entry {
  const char* name;
  int src_channels, dst_channels;  // An entry without a source has 0.
  std::function<PxStatus(const Call&)> call;
};

// Takes entries of exactly the type of px_copy_u8c3. The capture refers to the entry itself, not
// to the parameter, so it stays valid after the return.
auto plain(decltype(px_copy_u8c3)& entry) {
  return [&entry](const Call& c) { return entry(c.src, c.src_step, c.dst, c.dst_step, c.size); };
}

// The three planes of 4:2:0 as the three thirds of a three-channel image's rows.
PxPlanes3 thirds(const uint8_t* rows, PxSize size) {
  // Leaving early avoids pointer arithmetic with a negative width, and the overflow of 2 *
  // INT32_MIN.
  if (!rows || is_empty(size)) return {};
  auto* const first = const_cast<uint8_t*>(rows);
  // At width 10 the planes start at bytes 0, 10 and 20 of each 30-byte row. They can share one
  // step, and the chroma rows, being half as wide, fit their thirds.
  return {first, first + size.width, first + 2 * size.width};
}

const Entry kEntries[] = {
    {"copy c3", 3, 3, plain(px_copy_u8c3)},
    {"copy c4", 4, 4, plain(px_copy_u8c4)},
    {"c4 to c3", 4, 3, plain(px_copy_u8c4_to_c3)},
    {"c3 to c3in4", 3, 4, plain(px_copy_u8c3_to_c3in4)},
    {"spread", 1, 3, plain(px_spread_u8c1_to_c3)},
    {"from 4:2:2", 2, 3, plain(px_yuv422_to_bgr_u8)},
    {"to 4:2:2", 3, 2, plain(px_bgr_to_yuv422_u8)},
    {"set c1", 0, 1, [](const Call& c) { return px_set_u8c1(c.parameter, c.dst, c.dst_step, c.size); }},
    {"set c3", 3, 3, [](const Call& c) { return px_set_u8c3(c.src, c.dst, c.dst_step, c.size); }},
    {"mirror", 0, 3,
     [](const Call& c) { return px_mirror_u8c3_inplace(c.dst, c.dst_step, c.size, c.parameter); }},
    {"subtract", 3, 3,
     [](const Call& c) {
       return px_sub_scaled_u8c3_inplace(c.src, c.src_step, c.dst, c.dst_step, c.size, c.parameter);
     }},
    {"grey", 3, 1,
     [](const Call& c) {
       // Reinterpreting the bits of a random parameter can yield NaN, infinities and denormals;
       // -1, for one, is a NaN.
       const float weights[] = {std::bit_cast<float>(c.parameter), static_cast<float>(c.parameter), 1.99f};
       return px_to_gray_u8c3(c.src, c.src_step, c.dst, c.dst_step, c.size, weights);
     }},
    {"from 4:2:0", 3, 3,
     [](const Call& c) {
       const PxPlanes3 planes = thirds(c.src, c.size);
       const PxSteps3 steps{c.src_step, c.src_step, c.src_step};
       // A null image is passed on as a null pointer to the planes, so that argument is tested
       // too.
       return px_yuv420_to_rgb_u8(c.src ? &planes : nullptr, &steps, c.dst, c.dst_step, c.size);
     }},
    {"to 4:2:0", 3, 3,
     [](const Call& c) {
       const PxPlanes3 planes = thirds(c.dst, c.size);
       const PxSteps3 steps{c.dst_step, c.dst_step, c.dst_step};
       return px_rgb_to_yuv420_u8(c.src, c.src_step, c.dst ? &planes : nullptr, &steps, c.size);
     }},
};

void abuse(const Entry& entry, Random& random) {
  // About one extent in ten is empty or negative. The later cap on the height leaves such values
  // alone, since std::min keeps the smaller.
  const auto extent = [&] {
    return random.between(0, 9) ? random.between(1, 70) : random.one_of({0, -1, INT32_MIN});
  };
  const auto layout = [&] { return kLayouts[random.between(0, std::size(kLayouts) - 1)]; };
  const PxSize size{extent(), std::min(extent(), random.between(1, 6))};
  // The images hold at least one pixel even when the size passed is empty, so there are real bytes
  // in which to detect a stray write.
  const PxSize held{std::max(size.width, 1), std::max(size.height, 1)};
  Image<uint8_t> src(held, entry.src_channels, layout()), dst(held, entry.dst_channels, layout());
  src.randomize(random);

  Call call{
      src.data(), src.step(),
      dst.data(), dst.step(),
      size,       random.one_of({random.between(-9, 9), random.between(0, 2), random.sample<int32_t>()})};
  // An entry without a source cannot report a null one, so its pointer is left alone.
  if (entry.src_channels > 0 && random.between(0, 19) == 0) call.src = nullptr;
  if (random.between(0, 19) == 0) call.dst = nullptr;

  const PxStatus status = entry.call(call);
  const bool null = !call.src || !call.dst;
  // Exactly one of the two faults determines the status. When both are present either error may
  // win, and only the check below applies.
  if (null != is_empty(size)) {
    EXPECT_EQ(status, null ? PX_ERR_NULL_PTR : PX_ERR_SIZE);
  }
  // A negative status must leave the destination untouched, and any other is acceptable only for
  // non-null pointers and a size with pixels. Valid pointers and sizes may still be refused, for
  // instance over the parameter.
  EXPECT_TRUE(status < 0 ? dst.unwritten() : !null && !is_empty(size)) << "status " << status;
}

TEST(Abuse, GivesAStatusOrAResultAndAnErrorWritesNothing) {
  // The generator is shared by all levels and entries, so each round continues the sequence
  // instead of repeating the same arguments.
  Random random;
  for_each_level([&] {
    for (const Entry& entry : kEntries) {
      SCOPED_TRACE(entry.name);
      for (int round = 0; round < 150; ++round) abuse(entry, random);
    }
  });
}

TEST(Abuse, RowsMayLieMoreThan2GiBFromTheFirst) {
  constexpr PxSize kSize{40, 4};
  // Row 3 starts 3 * 0x2B000000 = 2164260864 bytes in, just above 2^31, so an offset computed in
  // 32 signed bits would go wrong. Each row has room for four channels, the most that an entry
  // uses.
  constexpr int32_t kStep = 0x2B00'0000, kRowRoom = 4 * kSize.width;
  // Only the few pages that hold a row are ever touched. Each destination row follows its source row.
  const auto memory = std::make_unique_for_overwrite<uint8_t[]>(size_t{3} * kStep + 2 * kRowRoom);
  // Both images share the step, and the destination is shifted by one row's room, so their rows
  // interleave without overlapping.
  const Rows far_src{memory.get(), kStep}, far_dst{memory.get() + kRowRoom, kStep};

  Random random;
  for_each_level([&] {
    for (const Entry& entry : kEntries) {
      Image<uint8_t> src(kSize, 4), dst(kSize, 4);
      src.randomize(random);
      // Entries that work in place read the destination, and the bytes that an entry leaves alone
      // are compared as well, so both copies must start out equal.
      dst.randomize(random);
      for (int y = 0; y < kSize.height; ++y) {
        std::copy_n(src.row(y), kRowRoom, far_src[y]);
        std::copy_n(dst.row(y), kRowRoom, far_dst[y]);
      }
      EXPECT_EQ(entry.call({src.data(), src.step(), dst.data(), dst.step(), kSize, 2}), PX_OK) << entry.name;
      EXPECT_EQ(entry.call({far_src.first, kStep, far_dst.first, kStep, kSize, 2}), PX_OK) << entry.name;
      // The ordinary image is the reference: the same call with a small step must give the same
      // bytes.
      EXPECT_TRUE(dst.matches([&](int i, int y) { return far_dst[y][i]; })) << entry.name;
    }
  });
}

}  // namespace
}  // namespace px::test
