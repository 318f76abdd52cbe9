/*
 * Paints small PNG files, draws them through a PictureCache onto a grey frame, and checks which
 * pixels changed and to what colour. The fixture keeps one cache for a whole test, so a later draw
 * may be served from what an earlier one loaded; tests that repaint a file or change its placement
 * clear the cache first, or rely on the old picture staying. The key's background is loaded
 * directly, without the cache.
 */
#include <fstream>

#include "filter/overlay/pictures.h"
#include "overlay/picture_cache.h"
#include "overlay/picture_loader.h"

namespace lumaveil::test {
namespace {

constexpr PxSize kFrameSize{72, 48};

// Red gives the column and green the row, so a picture shifted by one pixel cannot match. Within
// 72 x 48 no channel overflows: 71 * 3 is 213, 47 * 5 is 235.
int32_t Pattern(int x, int y) { return (x * 3) << 16 | (y * 5) << 8 | (x ^ y); }

class PictureOverlay : public testing::Test {
 protected:
  static EffectRecord RecordFor(PictureFile& file) {
    EffectRecord record{};
    record.type = EFFECT_PICTURE;
    record.enabled = 1;
    record.placementMode = PLACEMENT_OWN_SIZE;
    record.fileName = file.Name();
    return record;
  }

  // Draws on a fresh grey frame.
  Frame Draw(const EffectRecord& drawn, std::span<const EffectRecord> effectSlots = {}) {
    // The grey must be restored first, since DrawnBounds counts whatever differs from it. The
    // frame returned is a view of the member, so tests may go on reading `frame` after the call.
    frame.fill([](int, int) { return 0x80; });
    cache.StartFrame();
    cache.Draw(frame, drawn, effectSlots);
    return frame;
  }

  GdiplusSession session;
  PictureCache cache;
  TestFrame frame = GreyFrame(kFrameSize);
  PictureFile file;
  EffectRecord record = RecordFor(file);
};

TEST_F(PictureOverlay, CopiesAnOpaquePictureExactly) {
  file.Paint({13, 7}, Pattern);
  record.pictureX = -2;
  record.pictureY = 44;
  EXPECT_EQ(DrawnBounds(Draw(record)), (Bounds{0, 44, 11, 48}));
  // Two columns are cut off at the left and three rows at the bottom, which leaves 11 x 4 pixels.
  // Frame column 0 therefore shows picture column 2.
  for (int i = 0; i < 11 * 4; ++i)
    ASSERT_EQ(ColorAt(frame, i % 11, 44 + i / 11), Pattern(i % 11 + 2, i / 11));
}

TEST_F(PictureOverlay, BlendsByAlphaAndTransparency) {
  file.Paint(
      {2, 1}, [](int x, int) { return x == 0 ? 0x40FF0000 : 0xFF0000FF; }, PixelFormat32bppARGB);
  EXPECT_EQ(ColorAt(Draw(record), 0, 0), 0x9F6060);
  // The values fit a transparency that is taken off the alpha: 0x40 less 127 leaves nothing, so
  // the first pixel stays grey, and 255 less 127 leaves 128, about half blue and half grey.
  record.pictureTransparency = 127;
  EXPECT_EQ(ColorAt(Draw(record), 0, 0), kGrey);
  EXPECT_EQ(ColorAt(frame, 1, 0), 0x4040BF);
}

TEST_F(PictureOverlay, ColourKeyIsTransparentAtOwnSizeAndBlackWhenScaled) {
  // The two halves differ by one step of blue, so a key that matched merely similar colours would
  // remove both.
  file.Paint(kFrameSize, [](int x, int) { return x < 30 ? kRedColor : kRedColor + 1; });
  EXPECT_EQ(DrawnBounds(Draw(record)).left, 0);
  record.keyEnabled = 1;
  record.keyColor = Stored(kRedColor);
  EXPECT_EQ(DrawnBounds(Draw(record)), (Bounds{30, 0, 72, 48}));
  record.keyColor = Stored(kRedColor + 1);
  EXPECT_EQ(DrawnBounds(Draw(record)), (Bounds{0, 0, 30, 48}));
  cache.Clear();
  record.placementMode = 1;
  EXPECT_EQ(BoundsOf(Draw(record), kBlack), (Bounds{30, 0, 72, 48}));
}

TEST_F(PictureOverlay, PlacesThePictureByItsMode) {
  struct Case {
    int32_t mode;
    PxSize size;
    int32_t x, y;
    Bounds red;  // Where the picture's middle half, both ways, ends up.
  };
  // Mode 1 halves 96 x 96 to 48 x 48 and centres it at column 12, so its middle half, 12 to 36,
  // lands at 24 to 48. Mode 0 stretches to the whole 72 x 48 and counts the position twice: the
  // middle starts at 18, and 18 + 5 + 5 is 28. Mode 2 fills the frame and cuts off what sticks
  // out, and the unknown mode -7 gives the same.
  const Case cases[] = {{3, {40, 20}, 5, 6, {15, 11, 35, 21}},  {0, {144, 144}, 5, 3, {28, 18, 64, 42}},
                        {1, {96, 96}, 0, 0, {24, 12, 48, 36}},  {1, {144, 48}, 4, 0, {22, 18, 58, 30}},
                        {2, {144, 144}, 0, 0, {18, 6, 54, 42}}, {-7, {192, 96}, 0, 0, {12, 12, 60, 36}},
                        {1, {47, 48}, 0, 0, {24, 12, 48, 36}}};
  // The last is centred by halving each width: (72 - 47) / 2 would put it a column to the left.
  for (const Case& c : cases) {
    cache.Clear();
    file.Paint(c.size, [&](int x, int y) {
      const auto inMiddle = [](int at, int length) { return at >= length / 4 && at < length * 3 / 4; };
      return inMiddle(x, c.size.width) && inMiddle(y, c.size.height) ? kRedColor : kBlueColor;
    });
    record.placementMode = c.mode;
    record.pictureX = c.x;
    record.pictureY = c.y;
    EXPECT_EQ(BoundsOf(Draw(record), kRedColor), c.red) << "mode " << c.mode;
    if (c.mode == 0 || c.mode == 1) {
      EXPECT_EQ(ColorAt(frame, c.x, c.y), kBlack);
    }
  }
}

TEST_F(PictureOverlay, TakesABitmapHandleBeforeTheFile) {
  file.Fill({4, 4}, kBlueColor);
  const uint32_t pixels[] = {kRedColor, kGreenColor};
  const HBITMAP bitmap = CreateBitmap(1, 2, 1, 32, pixels);
  record.bitmapHandle = HandleToLong(bitmap);
  EXPECT_EQ(DrawnBounds(Draw(record)), (Bounds{0, 0, 1, 2}));
  EXPECT_EQ(ColorAt(frame, 0, 0), kRedColor);
  EXPECT_EQ(ColorAt(frame, 0, 1), kGreenColor);
  // This record has the same id but no handle, so it must get the file's blue and not the bitmap
  // cached just before.
  EXPECT_EQ(ColorAt(Draw(RecordFor(file)), 0, 0), kBlueColor);

  cache.Release(record);
  EXPECT_TRUE(DeleteObject(bitmap)) << "The bitmap stays the host's.";
  // The handle is dead now, yet the blue file is not drawn in its place: a handle that is set
  // rules out the file even when it fails.
  EXPECT_EQ(DrawnBounds(Draw(record)), Bounds{});
}

TEST_F(PictureOverlay, UnusableFilesDrawNothingAndTakeNoEntry) {
  PictureFile empty, text, truncated;
  std::ofstream{empty.Name()};
  std::ofstream{text.Name()} << "This is no picture.";
  truncated.Paint(kFrameSize, Pattern);
  std::filesystem::resize_file(truncated.Name(), std::filesystem::file_size(truncated.Name()) / 2);

  record.placementMode = 1;
  for (wchar_t* name : {empty.Name(), text.Name(), truncated.Name(), BSTR{}, file.Name()}) {
    record.fileName = name;
    // One draw more than the cache has room for: if failures took entries, the good picture at the
    // end would find no place. The last name in the list is that of a file not yet written.
    for (int i = 0; i <= PictureCache::kCapacity; ++i)
      ASSERT_EQ(DrawnBounds(Draw(record, {&record, 1})), Bounds{});
    EXPECT_FALSE(LoadKeyBackground(name, kFrameSize).value);
  }
  file.Fill(kFrameSize, kRedColor);
  EXPECT_EQ(ColorAt(Draw(record, {&record, 1}), 9, 9), kRedColor);
}

TEST_F(PictureOverlay, AFullCacheGivesUpOnlyAPictureThatNoRecordShows) {
  std::array<PictureFile, PictureCache::kCapacity + 1> files;
  std::vector<EffectRecord> slots;
  for (PictureFile& each : files) {
    each.Fill({1, 1}, kRedColor);
    slots.push_back(RecordFor(each));
  }
  for (const EffectRecord& slot : slots) Draw(slot, slots);
  EXPECT_EQ(ColorAt(frame, 0, 0), kGrey) << "The last one finds no room.";

  // Whatever is loaded from now on is blue.
  for (PictureFile& each : files) each.Fill({1, 1}, kBlueColor);
  slots[7].enabled = 0;
  EXPECT_EQ(ColorAt(Draw(slots.back(), slots), 0, 0), kBlueColor);
  // Colour tells when a picture was read: red ones have been held since the first round, so only
  // the entry of the disabled slot 7 was given up for the last file.
  for (int i = 0; i < PictureCache::kCapacity; ++i) {
    EXPECT_EQ(ColorAt(Draw(slots[i], slots), 0, 0), i == 7 ? kGrey : kRedColor) << i;
  }
}

TEST_F(PictureOverlay, KeyBackgroundIsTakenAsItIsOrStretched) {
  const auto load = [&] {
    const PackedPicture background = LoadKeyBackground(file.Name(), kFrameSize).value;
    ASSERT_TRUE(background);
    // The pixels are copied without conversion, so the background must have the frame's own
    // layout, row padding included.
    std::copy_n(background.Pixels(), Frame(frame).Bytes(), frame.data());
  };
  file.Paint(kFrameSize, Pattern);
  load();
  EXPECT_TRUE(frame.matches([](int i, int y) { return Pattern(i / 3, y) >> (i % 3 * 8) & 255; }));

  file.Paint({20, 100}, [](int x, int y) { return x < 10 && y < 50 ? kRedColor : kBlueColor; });
  load();
  // Stretched to 72 x 48, the red quarter ends at column 36 and row 24. The probes lie 8 columns
  // and 4 rows to either side, clear of the blended edge.
  EXPECT_EQ(ColorAt(frame, 28, 20), kRedColor);
  EXPECT_EQ(ColorAt(frame, 44, 20), kBlueColor);
  EXPECT_EQ(ColorAt(frame, 28, 28), kBlueColor);
}

}  // namespace
}  // namespace lumaveil::test
