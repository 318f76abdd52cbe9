// When the picture cache and the key's background read a file again that failed to load, counted by a loader
// that always fails, and by the real loaders.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>

#include "filter/overlay/nothrow_blocks.h"
#include "filter/overlay/pictures.h"
#include "overlay/key_background.h"
#include "overlay/picture_cache.h"
#include "support/allocations.h"

namespace lumaveil::test {
namespace {

constexpr PxSize kFrameSize{16, 8};

struct FailingLoader {
  static inline int calls = 0;
  static inline bool mayPassLater = false;

  static Loaded<PackedPicture> Load(const EffectRecord&, PxSize) { return LoadFile(nullptr, {}); }

  static Loaded<PackedPicture> LoadFile(const wchar_t*, PxSize) {
    ++calls;
    return {{}, mayPassLater};
  }
};

class FailedLoadMemory : public testing::Test {
 protected:
  FailedLoadMemory() {
    FailingLoader::calls = 0;
    FailingLoader::mayPassLater = false;
    for (PictureFile* each : {&file, &other}) std::ofstream{each->Name()} << "This is no picture.";
  }

  EffectRecord RecordFor(PictureFile& named, int32_t id = 0) {
    EffectRecord made = {};
    made.id = id;
    made.type = EFFECT_PICTURE;
    made.enabled = 1;
    made.fileName = named.Name();
    return made;
  }

  // The loader's calls for these frames, one record to a frame.
  int LoadsFor(std::initializer_list<EffectRecord> frames) {
    const int before = FailingLoader::calls;
    for (const EffectRecord& drawn : frames) {
      cache.StartFrame();
      cache.Draw(frame, drawn, {});
    }
    return FailingLoader::calls - before;
  }

  PictureCache cache{FailingLoader::Load};
  TestFrame frame = GreyFrame(kFrameSize);
  PictureFile file, other;
  EffectRecord record = RecordFor(file);
};

TEST_F(FailedLoadMemory, AFileIsReadAgainOnlyWhenItsRecordOrTheCacheChanges) {
  const struct {
    const char* change;
    std::function<void(EffectRecord&, PictureCache&)> make;
    int loads;
  } cases[] = {
      {"nothing", [](EffectRecord&, PictureCache&) {}, 0},
      {"the placement", [](EffectRecord& r, PictureCache&) { r.placementMode = PLACEMENT_FIT; }, 1},
      {"the key colour", [](EffectRecord& r, PictureCache&) { r.keyColor = 1; }, 1},
      {"the key switch", [](EffectRecord& r, PictureCache&) { r.keyEnabled = 1; }, 1},
      {"the position", [](EffectRecord& r, PictureCache&) { r.pictureX = 3; }, 0},
      {"the file", [this](EffectRecord&, PictureCache&) { std::ofstream{file.Name()} << "Still none."; }, 1},
      {"the record removed and named again", [](EffectRecord& r, PictureCache& c) { c.Release(r); }, 0},
      {"another file tried for the id",
       [this](EffectRecord&, PictureCache& c) { c.Draw(frame, RecordFor(other), {}); }, 1},
      {"another frame size, which clears the cache", [](EffectRecord&, PictureCache& c) { c.Clear(); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    cache.Clear();
    EffectRecord changed = record;
    ASSERT_EQ(LoadsFor({record, record}), 1);
    c.make(changed, cache);
    EXPECT_EQ(LoadsFor({changed, changed}), c.loads);
  }
}

TEST_F(FailedLoadMemory, EachIdRemembersItsOwnFile) {
  EXPECT_EQ(LoadsFor({record, RecordFor(other, 1), record, RecordFor(other, 1)}), 2);
  EXPECT_EQ(LoadsFor({RecordFor(other, 0)}), 1) << "Another file for the same id.";
}

TEST_F(FailedLoadMemory, WhatMayPassIsTriedAtEveryFrame) {
  const struct {
    const char* load;
    bool mayPassLater;
    int32_t bitmapHandle;
  } cases[] = {{"a file that could not be read now", true, 0}, {"a bitmap handle", false, 0x1234}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.load);
    cache.Clear();
    FailingLoader::mayPassLater = c.mayPassLater;
    record.bitmapHandle = c.bitmapHandle;
    EXPECT_EQ(LoadsFor({record, record, record}), 3);
  }
}

// However many records name it: a host may show one logo at many places.
TEST_F(FailedLoadMemory, WhatMayPassIsTriedOnceAFrame) {
  FailingLoader::mayPassLater = true;
  const EffectRecord records[] = {record, RecordFor(file, 1), RecordFor(file, 2), RecordFor(other, 3),
                                  RecordFor(other, 4)};
  for (int frames = 1; frames <= 3; ++frames) {
    cache.StartFrame();
    for (const EffectRecord& drawn : records) cache.Draw(frame, drawn, {});
    EXPECT_EQ(FailingLoader::calls, 2 * frames) << "each file once a frame";
  }
}

TEST_F(FailedLoadMemory, TheBackgroundIsReadAgainWhenItOrTheFrameChanges) {
  KeyBackground background(FailingLoader::LoadFile);
  const auto loadsFor = [&](int frames) {
    const int before = FailingLoader::calls;
    for (int i = 0; i < frames; ++i) EXPECT_FALSE(background.For(kFrameSize));
    return FailingLoader::calls - before;
  };
  background.Name(file.Name(), kFrameSize);
  EXPECT_EQ(loadsFor(3), 1);
  background.Name(file.Name(), kFrameSize);
  EXPECT_EQ(loadsFor(3), 0) << "named again, as a host may before every frame";
  std::ofstream{file.Name()} << "Still none.";
  EXPECT_EQ(loadsFor(3), 1) << "the file changed";
  background.Name(other.Name(), kFrameSize);
  EXPECT_EQ(loadsFor(1), 1);
  background.Name(file.Name(), kFrameSize);
  EXPECT_EQ(loadsFor(3), 1) << "named again after another file was tried";
  background.Clear();
  EXPECT_EQ(loadsFor(3), 1) << "for frames of another size";
  FailingLoader::mayPassLater = true;
  background.Clear();
  EXPECT_EQ(loadsFor(3), 3) << "a file that could not be read now";
}

// The stamp is taken before the file is read, so what a writer changes meanwhile brings another try.
TEST_F(FailedLoadMemory, AFileRewrittenWhileItIsReadIsReadAgain) {
  FailedLoad<int> memory;
  int loads = 0;
  const auto load = [&](bool rewrite) {
    return [&, rewrite] {
      ++loads;
      if (rewrite) std::ofstream{file.Name()} << "No picture either.";
      return Loaded<PackedPicture>{};
    };
  };
  memory.Load(file.Name(), 0, load(true));
  memory.Load(file.Name(), 0, load(false));
  memory.Load(file.Name(), 0, load(false));
  EXPECT_EQ(loads, 2);
}

// The real loaders, counted: what they say of a file decides whether it is read again.
struct CountingLoader {
  static inline int calls = 0;

  static Loaded<PackedPicture> Load(const EffectRecord& record, PxSize frameSize) {
    ++calls;
    return LoadOverlayPicture(record, frameSize);
  }

  static Loaded<PackedPicture> LoadFile(const wchar_t* fileName, PxSize frameSize) {
    ++calls;
    return LoadKeyBackground(fileName, frameSize);
  }
};

// Draws frames with a file as a picture effect or as the key's background, through a cache or a background
// of its own.
class Viewer {
 public:
  Viewer(bool isBackground, wchar_t* fileName) : asBackground(isBackground) {
    record.type = EFFECT_PICTURE;
    record.enabled = 1;
    record.fileName = fileName;
    background.Name(fileName, kFrameSize);
  }

  // The loader's calls for this many frames, and whether the last showed the picture.
  std::pair<int, bool> Frames(int count) {
    const int before = CountingLoader::calls;
    bool shown = false;
    for (int i = 0; i < count; ++i) shown = Frame();
    return {CountingLoader::calls - before, shown};
  }

 private:
  bool Frame() {
    if (asBackground) return static_cast<bool>(background.For(kFrameSize));
    TestFrame frame = GreyFrame(kFrameSize);
    cache.StartFrame();
    cache.Draw(frame, record, {});
    return ColorAt(frame, 0, 0) != kGrey;
  }

  bool asBackground;
  EffectRecord record{};
  PictureCache cache{CountingLoader::Load};
  KeyBackground background{CountingLoader::LoadFile};
};

TEST(RealLoaderMemory, AFileThatIsNoPictureOrDoesNotDecodeIsReadOnce) {
  const GdiplusSession session;
  const struct {
    const char* file;
    std::function<void(PictureFile&)> write;
  } cases[] = {
      {"a damaged picture",
       [](PictureFile& file) {
         file.Fill(kFrameSize, kRedColor);
         std::filesystem::resize_file(file.Name(), std::filesystem::file_size(file.Name()) / 2);
       }},
      {"a text file", [](PictureFile& file) { std::ofstream{file.Name()} << "This is no picture."; }},
      {"a file of 3 bytes, shorter than the signature they begin",
       [](PictureFile& file) { std::ofstream{file.Name()} << "GIF"; }},
      {"an empty file", [](PictureFile& file) { std::ofstream{file.Name()}; }},
  };
  for (const auto& c : cases) {
    PictureFile file;
    c.write(file);
    for (const bool asBackground : {false, true}) {
      SCOPED_TRACE(std::string(c.file) + (asBackground ? " as background" : " as picture"));
      Viewer viewer(asBackground, file.Name());
      EXPECT_EQ(viewer.Frames(3), std::pair(1, false));
    }
  }
}

// As a host holds a file that it writes, or a tool that updates it.
TEST(RealLoaderMemory, AFileHeldWithoutSharingIsReadAtEveryFrameUntilItIsFree) {
  const GdiplusSession session;
  PictureFile file;
  file.Fill(kFrameSize, kRedColor);
  for (const bool asBackground : {false, true}) {
    SCOPED_TRACE(asBackground ? "background" : "picture");
    Viewer viewer(asBackground, file.Name());
    const HANDLE held =
        CreateFileW(file.Name(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(viewer.Frames(3), std::pair(3, false));
    CloseHandle(held);
    EXPECT_EQ(viewer.Frames(3), std::pair(1, true));
  }
}

// Each failure here cost a whole read or a decode, and comes again at every frame until the file changes: in
// a process whose address space is full, each try would decode the picture anew, for seconds.
TEST(RealLoaderMemory, AFailureAfterTheWholeFileIsReadStaysUntilTheFileChanges) {
  const GdiplusSession session;
  const struct {
    const char* failure;
    std::function<std::shared_ptr<void>(PictureFile&)> bring;
  } cases[] = {
      {"the picture found no memory to be prepared in",
       [](PictureFile&) { return std::make_shared<px::test::AllocationWatch>(0); }},
      // As when the file's later bytes are locked by another program, or it shrank while it was read. Its
      // first bytes are read on their own, and copied into the first page.
      {"reading the whole file failed after its first bytes",
       [](PictureFile& file) {
         return std::make_shared<NothrowBlocks>(std::filesystem::file_size(file.Name()),
                                                NothrowBlocks::kReadOnlyAfterItsFirstPage);
       }},
  };
  PictureFile file;
  for (const auto& c : cases) {
    for (const bool asBackground : {false, true}) {
      SCOPED_TRACE(std::string(c.failure) + (asBackground ? " as background" : " as picture"));
      file.Paint({64, 64}, [](uint32_t x, uint32_t y) { return (x * 7919 + y * 104729) * 2654435761u; });
      ASSERT_GT(std::filesystem::file_size(file.Name()), 4096u) << "longer than a page";
      Viewer viewer(asBackground, file.Name());
      {
        const std::shared_ptr<void> failing = c.bring(file);
        EXPECT_EQ(viewer.Frames(1), std::pair(1, false));
      }
      EXPECT_EQ(viewer.Frames(3), std::pair(0, false));
      file.Fill({4, 4}, kBlueColor);
      EXPECT_EQ(viewer.Frames(3), std::pair(1, true));
    }
  }
}

// As when GDI+ did not start, or memory ran out for a moment: the file may well be a picture.
TEST(RealLoaderMemory, AFileReadWithoutTheListOfDecodersIsReadAgainAtTheNextFrame) {
  const GdiplusSession session;
  UINT decoders = 0, bytes = 0;
  ASSERT_EQ(gdip::GdipGetImageDecodersSize(&decoders, &bytes), gdip::Ok);
  PictureFile file;
  file.Fill(kFrameSize, kRedColor);
  for (const bool asBackground : {false, true}) {
    SCOPED_TRACE(asBackground ? "background" : "picture");
    Viewer viewer(asBackground, file.Name());
    {
      const NothrowBlocks refused(bytes, NothrowBlocks::kRefused);
      EXPECT_EQ(viewer.Frames(1), std::pair(1, false));
      EXPECT_EQ(refused.Answered(), 1);
    }
    EXPECT_EQ(viewer.Frames(1), std::pair(1, true));
  }
}

}  // namespace
}  // namespace lumaveil::test
