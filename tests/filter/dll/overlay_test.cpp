// The overlays and the chroma key in the built DLL: colours as a host gives them, and when caches are remade.
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "filter/dll/test_graph.h"
#include "filter/overlay/pictures.h"

#include <psapi.h>  // After windows.h.

namespace lumaveil::test {
namespace {

class DllOverlay : public testing::Test {
 protected:
  DllOverlay() { graph.pro->SetStages(1, 0, 1, 0); }

  // Sends a frame of one colour. What comes back is valid until the next call.
  Frame Send(int32_t color = kGrey) {
    const Bytes pixel{GetRValue(color), GetGValue(color), GetBValue(color)};
    output = graph.Process(TestFrame(size, pixel).samples());
    return {output.data(), size.width, size.height};
  }

  void Resize(PxSize newSize) {
    size = newSize;
    graph.Start(Rgb24Type(size.width, -size.height));
  }

  // Without a box or any lettering, so that only the background shows, on the whole frame.
  static EffectRecord Backdrop(int32_t color) {
    EffectRecord record = Effect(EFFECT_TEXT, 3);
    record.textSettings.backgroundColor = color;
    return record;
  }

  EffectRecord StretchedPicture(int32_t id = 0) {
    EffectRecord record = Effect(EFFECT_PICTURE, id);
    record.fileName = file.Name();
    return record;
  }

  // What reads a picture file: an effect, or the chroma key for its background.
  struct User {
    const char* user;
    std::function<void()> nameFile;
    int32_t sent;  // A colour that the picture, if it loads, replaces.
  };

  std::vector<User> Users(wchar_t* fileName) {
    return {{"picture",
             [this, fileName] {
               EffectRecord record = StretchedPicture();
               record.fileName = fileName;
               graph.effects->AddEffect(&record);
             },
             kGrey},
            {"background", [this, fileName] { graph.chroma->SetBackgroundImage(fileName); }, kGreenColor}};
  }

  void ForgetFile() {
    graph.effects->ClearEffects();
    graph.chroma->SetBackgroundImage(nullptr);
  }

  PxSize size{64, 48};
  TestGraph graph{size.width, -size.height};
  PictureFile file;
  Bytes output;
};

TEST_F(DllOverlay, EveryEditOfATextShowsInTheNextFrame) {
  std::wstring text = L"H", fontName = L"Liberation Sans";
  EffectRecord record = Effect(EFFECT_TEXT, 49);
  record.textSettings.text = text.data();
  record.textSettings.fontName = fontName.data();
  record.textSettings.fontSize = 30;
  record.textSettings.backgroundTransparent = 1;
  record.textSettings.textColor = kRedColor;
  graph.effects->AddEffect(&record);
  const Bounds letter = BoundsOf(Send(), kRedColor);
  EXPECT_NEAR(letter.Height(), 21, 2);

  record.textSettings.textColor = kBlueColor;
  graph.effects->UpdateEffect(&record);
  EXPECT_EQ(BoundsOf(Send(), kBlueColor), letter);
  record.textSettings.textX = 20;
  graph.effects->AddEffect(&record);
  EXPECT_EQ(BoundsOf(Send(), kBlueColor), letter.Moved(20, 0));
  graph.effects->RemoveEffect(record.id);
  EXPECT_EQ(DrawnBounds(Send()), Bounds{});
  graph.effects->UpdateEffect(&record);
  EXPECT_EQ(BoundsOf(Send(), kBlueColor), letter.Moved(20, 0));
}

TEST_F(DllOverlay, APictureIsReadOnceUntilItsEffectIsRemoved) {
  file.Paint({8, 8}, [](int x, int) { return x < 5 ? kRedColor : kBlueColor; });
  EffectRecord record = StretchedPicture();
  record.placementMode = PLACEMENT_OWN_SIZE;
  record.keyEnabled = 1;
  record.keyColor = kBlueColor;
  graph.effects->AddEffect(&record);
  EXPECT_EQ(DrawnBounds(Send()), (Bounds{0, 0, 5, 8}));

  file.Fill({8, 8}, kYellow);
  record.pictureX = 10;
  graph.effects->UpdateEffect(&record);
  EXPECT_EQ(BoundsOf(Send(), kRedColor), (Bounds{10, 0, 15, 8}));
  graph.effects->RemoveEffect(record.id);
  graph.effects->UpdateEffect(&record);
  EXPECT_EQ(BoundsOf(Send(), kYellow), (Bounds{10, 0, 18, 8}));
}

// Once keyed anew, the picture stays as it is: it was once keyed anew at every frame until the cache was
// full, and then vanished; or it was not keyed anew at all.
TEST_F(DllOverlay, APictureWhoseKeyChangesWhileFramesFlowIsKeyedAnewOnce) {
  struct Key {
    int32_t enabled, color;
  };
  const struct {
    const char* change;
    Key before, after;
    Bounds red, blue;  // Where they show after the change.
  } changes[] = {
      {"the key colour", {1, kBlueColor}, {1, kRedColor}, {}, {5, 0, 8, 8}},
      {"the key switch turned on", {0, kBlueColor}, {1, kBlueColor}, {0, 0, 5, 8}, {}},
      {"the key switch turned off", {1, kBlueColor}, {0, kBlueColor}, {0, 0, 5, 8}, {5, 0, 8, 8}},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    file.Paint({8, 8}, [](int x, int) { return x < 5 ? kRedColor : kBlueColor; });
    EffectRecord record = StretchedPicture();
    record.placementMode = PLACEMENT_OWN_SIZE;
    record.keyEnabled = c.before.enabled;
    record.keyColor = c.before.color;
    graph.effects->AddEffect(&record);
    Send();
    record.keyEnabled = c.after.enabled;
    record.keyColor = c.after.color;
    graph.effects->UpdateEffect(&record);
    for (int frame = 0; frame < 40; ++frame) {
      const Frame drawn = Send();
      ASSERT_EQ(BoundsOf(drawn, kRedColor), c.red) << "frame " << frame;
      ASSERT_EQ(BoundsOf(drawn, kBlueColor), c.blue) << "frame " << frame;
      if (frame == 0) file.Fill({8, 8}, kYellow);  // Read again, the file would show yellow.
    }
    graph.effects->ClearEffects();
  }
}

TEST_F(DllOverlay, OneRecordCanShowMorePicturesThanTheCacheHolds) {
  for (int32_t shade = 0; shade < 40; ++shade) {
    PictureFile next;
    next.Fill(size, shade);
    EffectRecord record = StretchedPicture();
    record.fileName = next.Name();
    graph.effects->AddEffect(&record);
    ASSERT_EQ(ColorAt(Send(), 9, 9), shade);
  }
}

TEST_F(DllOverlay, ChromaKeyFollowsItsBackgroundAndColour) {
  EXPECT_EQ(ColorAt(Send(kGreenColor), 9, 9), kGreenColor) << "No background is set.";
  graph.chroma->SetBackgroundImage(file.Name());
  EXPECT_EQ(ColorAt(Send(kGreenColor), 9, 9), kGreenColor) << "The file is missing.";
  file.Fill(size, 0x123456);
  graph.chroma->SetKeyThresholds(0, 255);
  EXPECT_EQ(ColorAt(Send(kGreenColor), 9, 9), 0x123456);
  EXPECT_EQ(ColorAt(Send(kBlueColor), 9, 9), kBlueColor);

  file.Fill(size, 0x654321);
  graph.chroma->SetKeyColor(2);
  EXPECT_EQ(ColorAt(Send(kBlueColor), 9, 9), 0x123456) << "It is read once.";
  graph.chroma->SetBackgroundImage(file.Name());
  file.Fill(size, kBlack);
  EXPECT_EQ(ColorAt(Send(kBlueColor), 9, 9), 0x654321) << "It was read again during the call.";
  graph.chroma->SetBackgroundImage(nullptr);
  EXPECT_EQ(ColorAt(Send(kBlueColor), 9, 9), kBlueColor);
}

// Named again while frames flow, it is loaded at once, for frames of the size they have.
TEST_F(DllOverlay, ABackgroundNamedAgainWhileFramesFlowKeepsItsOrientation) {
  file.Fill(size, kBlueColor);
  graph.chroma->SetBackgroundImage(file.Name());
  ASSERT_EQ(ColorAt(Send(kGreenColor), 9, 9), kBlueColor);
  const int half = size.width / 2;
  file.Paint(size, [half](int x, int) { return x < half ? kRedColor : kYellow; });
  graph.chroma->SetBackgroundImage(file.Name());
  for (int frame = 0; frame < 3; ++frame) {
    const Frame keyed = Send(kGreenColor);
    EXPECT_EQ(BoundsOf(keyed, kRedColor), (Bounds{0, 0, half, size.height}));
    EXPECT_EQ(BoundsOf(keyed, kYellow), (Bounds{half, 0, size.width, size.height}));
  }
}

// One that was as wide as the frame but half as high was once used as it was, and the key read past its end.
TEST_F(DllOverlay, ABackgroundThatDiffersFromTheFrameInOneSideIsScaled) {
  Resize({16, 8});
  for (const PxSize other : {PxSize{16, 4}, PxSize{8, 8}}) {
    SCOPED_TRACE(testing::Message() << other.width << " x " << other.height);
    file.Paint(other, [other](int, int y) { return y < other.height / 2 ? kRedColor : kBlueColor; });
    graph.chroma->SetBackgroundImage(file.Name());
    for (int frame = 0; frame < 3; ++frame) {
      // Away from the edges and from where the halves meet, which scaling blends.
      const Frame keyed = Send(kGreenColor);
      EXPECT_EQ(ColorAt(keyed, 8, 1), kRedColor);
      EXPECT_EQ(ColorAt(keyed, 8, 5), kBlueColor);
    }
  }
}

// Each stage leaves what the next one needs: the effect makes the key colour, the key shows the background,
// the highlight marks what differs from a reference that was keyed, and the callback sees the mark.
TEST_F(DllOverlay, TheStagesRunInTheOrderEffectsChromaMotionCallbacks) {
  EffectRecord keepGreen = Effect(EFFECT_KEEP_GREEN);
  graph.effects->AddEffect(&keepGreen);
  file.Fill(size, 0xC0B0A0);
  graph.chroma->SetBackgroundImage(file.Name());
  graph.motion->SetHighlightEnabled(1);
  static int32_t seen;
  graph.pro->SetFrameCallbackRGB24([](void*, int32_t, uint8_t* pixels, int32_t, int32_t width, int32_t height,
                                      int64_t, int64_t, int32_t*) {
    seen = ColorAt({pixels, width, height}, 9, 9);
  });
  graph.pro->SetStages(1, 1, 1, 1);
  Send(kBlack);
  EXPECT_EQ(ColorAt(Send(0xFFFFFF), 9, 9), 0xC00000);
  EXPECT_EQ(seen, 0xC00000);
}

// A background of this size goes back to the system when it is freed, so a late read of it faults.
TEST_F(DllOverlay, ABackgroundIsNotReplacedWhileAFrameIsKeyed) {
  constexpr int32_t kSoftEdge = 0x649664;  // Slow to key.
  Resize({640, 480});
  file.Fill(size, kRedColor);
  graph.chroma->SetBackgroundImage(file.Name());
  const int32_t keyed = ColorAt(Send(kSoftEdge), 0, 0);
  std::atomic<bool> done = false;
  const std::jthread host([&] {
    for (int i = 0; i < 40; ++i, Sleep(5)) graph.chroma->SetBackgroundImage(i % 2 ? file.Name() : nullptr);
    done = true;
  });
  const Bytes input = TestFrame(size, {0x64, 0x96, 0x64}).samples();
  while (!done) {
    output = graph.Process(input);
    const Frame frame{output.data(), size.width, size.height};
    const int32_t last = ColorAt(frame, size.width - 1, size.height - 1);
    ASSERT_TRUE(last == ColorAt(frame, 0, 0) && (last == keyed || last == kSoftEdge));
  }
}

// A red BMP of 5 x 4, whose header may claim another size: 118 bytes either way.
std::string RedBitmapFile(int32_t claimedWidth, int32_t claimedHeight) {
  constexpr int kRowBytes = 16, kHeaderBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfSize = kHeaderBytes + 4 * kRowBytes;
  file.bfOffBits = kHeaderBytes;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = claimedWidth;
  info.biHeight = claimedHeight;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  for (int row = 0; row < 4; ++row)
    bytes += std::string("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\xFF\0\0\xFF\0", kRowBytes);
  return bytes;
}

// Only the host's handle may be open on the file, or this fails.
void Rewrite(const wchar_t* name, const std::string& bytes, std::optional<FILETIME> lastWrite) {
  const HANDLE file =
      CreateFileW(name, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "the file is held open";
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), bytes.size(), &written, nullptr));
  if (lastWrite) {
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &*lastWrite));
  }
  CloseHandle(file);
}

FILETIME LastWriteOf(const wchar_t* name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(name, GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// A handle of the host's on a file, as another program might hold it.
class HeldFile {
 public:
  HeldFile(const wchar_t* name, DWORD access, DWORD sharing)
      : handle(CreateFileW(name, access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
  }
  HeldFile(const HeldFile&) = delete;
  ~HeldFile() { CloseHandle(handle); }

  HANDLE Get() const { return handle; }

 private:
  HANDLE handle;
};

// These bytes, and zeros up to the size, which take no room on the disk.
void WriteSparseFile(const wchar_t* name, const std::string& bytes, uint64_t size) {
  Rewrite(name, bytes, std::nullopt);
  const HeldFile file(name, GENERIC_WRITE, 0);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  EXPECT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get()));
}

// By a byte, as a log grows.
void Grow(const wchar_t* name) {
  const HeldFile file(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  DWORD written = 0;
  EXPECT_TRUE(SetFilePointerEx(file.Get(), {}, nullptr, FILE_END) &&
              WriteFile(file.Get(), "", 1, &written, nullptr));
}

PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

// Pictures of 2 x 2 pixels of one colour, which GDI+'s encoders do not write. A single pixel would do, but
// drawn larger it blends with what lies around it.

// In the first version of the format.
std::string Gif87a(int32_t color) {
  std::string bytes("GIF87a\2\0\2\0\x80\0\0", 13);  // With a table of two colours.
  bytes += {static_cast<char>(color >> 16), static_cast<char>(color >> 8), static_cast<char>(color), 0, 0, 0};
  bytes += std::string("\x2C\0\0\0\0\2\0\2\0\0", 10);
  // In codes of 3 bits: a clear code before each pixel of colour 0, so that the codes never grow, and the
  // end.
  return bytes + std::string("\2\4\x04\x41\x10\x05\0\x3B", 8);
}

// Uncompressed, with the most significant byte first.
std::string BigEndianTiff(int32_t color) {
  std::string bytes = "MM";
  const auto put = [&](uint32_t value, int size) {
    for (int byte = size - 1; byte >= 0; --byte) bytes += static_cast<char>(value >> 8 * byte);
  };
  constexpr uint16_t kShort = 3, kLong = 4;
  constexpr uint32_t kBitsAt = 134, kStripAt = kBitsAt + 6;
  const struct {
    uint16_t tag, type;
    uint32_t count, value;
  } entries[] = {
      {256, kShort, 1, 2},        // width
      {257, kShort, 1, 2},        // height
      {258, kShort, 3, kBitsAt},  // where the bits of each sample are given
      {259, kShort, 1, 1},        // no compression
      {262, kShort, 1, 2},        // RGB
      {273, kLong, 1, kStripAt},  // where the pixels are
      {277, kShort, 1, 3},        // samples of each pixel
      {278, kShort, 1, 2},        // rows in the strip
      {279, kLong, 1, 4 * 3},     // bytes in the strip
  };
  put(42, 2);
  put(8, 4);  // The directory follows.
  put(std::size(entries), 2);
  for (const auto& entry : entries) {
    put(entry.tag, 2);
    put(entry.type, 2);
    put(entry.count, 4);
    const bool isShort = entry.type == kShort && entry.count == 1;  // It fills the first half of the field.
    put(entry.value, isShort ? 2 : 4);
    if (isShort) put(0, 2);
  }
  put(0, 4);  // No other directory.
  while (bytes.size() < kBitsAt) bytes += '\0';
  for (int sample = 0; sample < 3; ++sample) put(8, 2);
  for (int pixel = 0; pixel < 4; ++pixel) put(color, 3);
  return bytes;
}

// An icon of 32 bits, opaque.
std::string Icon(int32_t color) {
  // One image, of 64 bytes from byte 22.
  std::string bytes(
      "\0\0\1\0\1\0"
      "\2\2\0\0\1\0\x20\0"
      "\x40\0\0\0\x16\0\0\0",
      22);
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = 2;
  info.biHeight = 4;  // With the mask.
  info.biPlanes = 1;
  info.biBitCount = 32;
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  for (int pixel = 0; pixel < 4; ++pixel)
    bytes +=
        {static_cast<char>(color), static_cast<char>(color >> 8), static_cast<char>(color >> 16), '\xFF'};
  return bytes + std::string(8, '\0');  // The mask's two rows of 32 bits: every pixel shows.
}

TEST_F(DllOverlay, EveryKindOfPictureThatGdiplusDecodesShows) {
  using Write = std::function<void(PictureFile&, int32_t)>;
  const auto encoded = [](const CLSID& encoder) -> Write {
    return [&encoder](PictureFile& named, int32_t color) { named.Encode(encoder, color); };
  };
  const auto written = [](std::string (*bytes)(int32_t)) -> Write {
    return [bytes](PictureFile& named, int32_t color) { Rewrite(named.Name(), bytes(color), std::nullopt); };
  };
  const struct {
    const char* kind;
    Write write;
    int32_t color;
  } kinds[] = {
      {"PNG", encoded(kPngEncoder), 0xC04020},
      {"BMP", encoded(kBmpEncoder), 0x20C040},
      {"JPEG", encoded(kJpegEncoder), 0x4020C0},
      {"GIF89a", encoded(kGifEncoder), 0xC02040},
      {"GIF87a", written(Gif87a), 0x40C020},
      {"TIFF, least significant byte first", encoded(kTiffEncoder), 0x2040C0},
      {"TIFF, most significant byte first", written(BigEndianTiff), 0xC0C040},
      {"ICO", written(Icon), 0x40C0C0},
  };
  for (const auto& kind : kinds) {
    PictureFile named;  // A file of its own, which no failure of another kind can have been remembered for.
    kind.write(named, kind.color);
    for (const User& user : Users(named.Name())) {
      SCOPED_TRACE(std::string(kind.kind) + " as " + user.user);
      user.nameFile();
      const int32_t shown = ColorAt(Send(user.sent), 9, 9);
      EXPECT_TRUE(IsNear(shown, kind.color)) << "it shows 0x" << std::hex << shown;
      ForgetFile();
    }
  }
}

// Such a file once took seconds and gigabytes to fail, at every frame, and stayed open after each try.
TEST_F(DllOverlay, AFileThatFailedToLoadIsReadAgainOnceItHasChanged) {
  const struct {
    const char* how;
    std::function<void(const std::string&, FILETIME)> mend;
  } mends[] = {
      {"rewritten with the same size and time",
       [&](const std::string& bytes, FILETIME failedAt) { Rewrite(file.Name(), bytes, failedAt); }},
      {"deleted and made again with the same size and time",
       [&](const std::string& bytes, FILETIME failedAt) {
         EXPECT_TRUE(DeleteFileW(file.Name()));
         Rewrite(file.Name(), bytes, failedAt);
       }},
      {"replaced by renaming another over it",
       [&](const std::string& bytes, FILETIME failedAt) {
         PictureFile mended;
         Rewrite(mended.Name(), bytes, failedAt);
         EXPECT_TRUE(MoveFileExW(mended.Name(), file.Name(), MOVEFILE_REPLACE_EXISTING));
       }},
  };
  for (const User& user : Users(file.Name())) {
    for (const auto& mend : mends) {
      SCOPED_TRACE(std::string(user.user) + ", " + mend.how);
      Rewrite(file.Name(), RedBitmapFile(30'000, 30'000), std::nullopt);
      user.nameFile();
      for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(ColorAt(Send(user.sent), 9, 9), user.sent);
      Sleep(20);  // The clock that stamps a file's changes ticks in milliseconds.
      mend.mend(RedBitmapFile(5, 4), LastWriteOf(file.Name()));
      EXPECT_EQ(ColorAt(Send(user.sent), 9, 9), kRedColor);
      ForgetFile();
    }
  }
}

// As a host holds a file that it writes, or a tool that updates it. Once such a hold was remembered for good.
TEST_F(DllOverlay, APictureHeldWithoutSharingShowsOnceItIsFree) {
  file.Fill(size, kRedColor);
  for (const User& user : Users(file.Name())) {
    SCOPED_TRACE(user.user);
    {
      const HeldFile held(file.Name(), GENERIC_READ | GENERIC_WRITE, 0);
      user.nameFile();
      EXPECT_EQ(ColorAt(Send(user.sent), 9, 9), user.sent);
    }
    EXPECT_EQ(ColorAt(Send(user.sent), 9, 9), kRedColor);
    ForgetFile();
  }
}

TEST_F(DllOverlay, AMissingPictureIsNotMadeAndOneThatAWriterKeepsOpenShows) {
  for (const User& user : Users(file.Name())) {
    SCOPED_TRACE(user.user);
    user.nameFile();
    Send(user.sent);
    EXPECT_EQ(GetFileAttributesW(file.Name()), INVALID_FILE_ATTRIBUTES) << "the missing file was made";
    file.Fill(size, kRedColor);
    {
      const HeldFile writer(file.Name(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
      EXPECT_EQ(ColorAt(Send(user.sent), 9, 9), kRedColor);
    }
    ForgetFile();
    DeleteFileW(file.Name());
  }
}

// The handle is tried at every frame: a host's bitmap shows no change that could be remembered.
TEST_F(DllOverlay, AGoodBitmapShowsAfterOneThatFailedUnderTheSameId) {
  file.Fill(size, kBlueColor);  // The handle counts, not the file.
  EffectRecord record = StretchedPicture();
  record.placementMode = PLACEMENT_OWN_SIZE;
  const uint32_t red = kRedColor;
  const HBITMAP gone = CreateBitmap(1, 1, 1, 32, &red);
  DeleteObject(gone);
  record.bitmapHandle = HandleToLong(gone);
  graph.effects->AddEffect(&record);
  EXPECT_EQ(ColorAt(Send(), 0, 0), kGrey);

  const HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, &red);
  record.bitmapHandle = HandleToLong(bitmap);
  graph.effects->AddEffect(&record);
  EXPECT_EQ(ColorAt(Send(), 0, 0), kRedColor);
  graph.effects->ClearEffects();
  DeleteObject(bitmap);
}

// Such a file, a video named by mistake or a log that grows, was once read whole at every change.
TEST_F(DllOverlay, AFileThatIsNoPictureCostsNoMoreThanItsFirstBytes) {
  for (const User& user : Users(file.Name())) {
    SCOPED_TRACE(user.user);
    // Larger than all that this process has held so far, so that reading it would raise that mark.
    const size_t peak = Memory().PeakWorkingSetSize;
    WriteSparseFile(file.Name(), std::string("RIFF\0\0\0\0AVI LIST", 16), peak + (256 << 20));
    user.nameFile();
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(ColorAt(Send(user.sent), 9, 9), user.sent);
      Grow(file.Name());
    }
    EXPECT_LT(Memory().PeakWorkingSetSize - peak, 64u << 20);
    ForgetFile();
  }
}

// Wine's GDI+ keeps the stream of a file that failed to decode, and it once held a copy of the whole file.
TEST_F(DllOverlay, AFileThatFailsToDecodeLeavesNoCopyBehind) {
  constexpr size_t kFileSize = 64 << 20;
  WriteSparseFile(file.Name(), RedBitmapFile(30'000, 30'000), kFileSize);
  EffectRecord record = StretchedPicture();
  graph.effects->AddEffect(&record);
  const size_t committed = Memory().PagefileUsage;
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(ColorAt(Send(), 9, 9), kGrey);
    Grow(file.Name());  // So that it is tried again.
  }
  EXPECT_LT(Memory().PagefileUsage, committed + kFileSize);
}

// A value's bytes, the least significant first.
std::string LittleEndian(uint32_t value, int byteCount) {
  std::string bytes;
  for (int i = 0; i < byteCount; ++i) bytes += static_cast<char>(value >> 8 * i);
  return bytes;
}

// A little-endian TIFF of 4 x 3 red pixels, whose Software tag claims this many bytes from its eighth on.
std::string RedTiffFile(uint32_t softwareBytes) {
  constexpr uint16_t kAscii = 2, kShort = 3, kLong = 4;
  constexpr uint32_t kWidth = 4, kHeight = 3, kPixelBytes = kWidth * kHeight * 3, kPixelsAt = 8;
  const struct {
    uint16_t tag, type;
    uint32_t count, value;
  } entries[] = {{256, kShort, 1, kWidth},     {257, kShort, 1, kHeight},
                 {258, kShort, 1, 8},          {259, kShort, 1, 1},
                 {262, kShort, 1, 2},          {273, kLong, 1, kPixelsAt},
                 {277, kShort, 1, 3},          {278, kShort, 1, kHeight},
                 {279, kLong, 1, kPixelBytes}, {305, kAscii, softwareBytes, kPixelsAt}};
  std::string bytes = std::string("II*\0", 4) + LittleEndian(kPixelsAt + kPixelBytes, 4);
  for (uint32_t pixel = 0; pixel < kWidth * kHeight; ++pixel) bytes += std::string("\xFF\0\0", 3);
  bytes += LittleEndian(std::size(entries), 2);
  for (const auto& entry : entries) {
    bytes += LittleEndian(entry.tag, 2) + LittleEndian(entry.type, 2) + LittleEndian(entry.count, 4) +
             LittleEndian(entry.value, 4);
  }
  return bytes + LittleEndian(0, 4);
}

// A red JPEG whose first segment after the start claims the most bytes that a segment can have.
std::string JpegWithAGiantFirstSegment() {
  PictureFile made;
  made.Encode(kJpegEncoder, kRedColor);
  std::string bytes = made.Bytes();
  EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
  bytes.replace(4, 2, "\xFF\xFF");
  return bytes;
}

// Each once killed the host through the stream that the file was read into: the platform's decoders trust
// what a damaged file says.
TEST_F(DllOverlay, ADamagedPictureKillsNoHost) {
  const struct {
    const char* kind;
    std::string bytes;
    bool drawn;  // As GDI+ draws it when it opens the file itself.
  } damaged[] = {
      {"a TIFF whose first directory lies 2 GB past its end", "II*\0" + LittleEndian(0x7FFF'FFF0, 4), false},
      {"a TIFF whose Software tag claims 4 GB", RedTiffFile(0xFFFF'FFFF), true},
      {"a JPEG whose first segment claims 65,535 bytes", JpegWithAGiantFirstSegment(), false},
  };
  for (const User& user : Users(file.Name())) {
    for (const auto& picture : damaged) {
      SCOPED_TRACE(std::string(user.user) + ", " + picture.kind);
      Rewrite(file.Name(), picture.bytes, std::nullopt);
      user.nameFile();
      for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(ColorAt(Send(user.sent), 9, 9), picture.drawn ? kRedColor : user.sent);
      }
      ForgetFile();
    }
  }
}

TEST_F(DllOverlay, AnotherFrameSizeRemakesBothCachesAndTheBackground) {
  const auto expectFilledBeforeAndAfterGrowing = [&](int32_t sent, int32_t shown) {
    for (const PxSize next : {PxSize{32, 24}, {128, 96}}) {
      Resize(next);
      EXPECT_EQ(BoundsOf(Send(sent), shown), (Bounds{0, 0, size.width, size.height}));
    }
    graph.effects->ClearEffects();
  };
  EffectRecord text = Backdrop(kYellow), picture = StretchedPicture();
  graph.effects->AddEffect(&text);
  expectFilledBeforeAndAfterGrowing(kGrey, kYellow);

  file.Fill({256, 192}, kRedColor);
  graph.effects->AddEffect(&picture);
  expectFilledBeforeAndAfterGrowing(kGrey, kRedColor);

  graph.chroma->SetBackgroundImage(file.Name());
  expectFilledBeforeAndAfterGrowing(kGreenColor, kRedColor);
}

TEST_F(DllOverlay, DrawsOnWhenAnotherFilterIsGone) {
  CreateFilter();
  EffectRecord record = Backdrop(kYellow);
  graph.effects->AddEffect(&record);
  EXPECT_EQ(ColorAt(Send(), 9, 9), 0xFEFE00);
}

}  // namespace
}  // namespace lumaveil::test
