// Sends a painted landscape through the DLL, once for each tile of the two contact sheets.
//
//   contact_sheets effects.ppm overlays.ppm
//
// Each file gets its tiles one after the other; scripts/sheets.sh lays them out.
#include <cmath>
#include <fstream>
#include <random>

#include "filter/dll/test_graph.h"
#include "filter/overlay/picture_file.h"

namespace lumaveil::test {
namespace {

wchar_t font[] = L"Liberation Sans";

// Noise shifts each colour value at random; combing takes the odd rows from a later moment than
// the even ones.
enum class Flaw { kNone, kNoise, kCombing };

// 0xRRGGBB at a point of the unit square: sky, sun, hills, a rainbow strip, and a balloon that drifts with
// time.
int Landscape(double x, double y, double time) {
  // Tiles are 3 : 2, so a step across the unit square is 1.5 times as long as one down it. The
  // factor keeps circles round.
  const auto within = [&](double centreX, double centreY, double radius) {
    return std::hypot((x - centreX) * 1.5, y - centreY) < radius;
  };
  const auto rgb = [](int red, int green, int blue) { return red << 16 | green << 8 | blue; };
  // One wave across the width, a third of a turn apart for each channel. Values stay within 8 to
  // 248, as rgb does not clamp.
  const auto band = [&](int phase) { return 128 + 120 * std::sin(6.3 * x + 2.1 * phase); };
  // The tests run from front to back and the first hit wins: the balloon covers everything, and
  // the hills would cover the sun.
  if (within(0.2 + 0.04 * time, 0.45, 0.16)) return 0xD82828;
  if (y > 0.86) return rgb(band(0), band(1), band(2));
  // The ridge lies between y = 0.58 and 0.74, so green runs from about 162 down to 100 at the
  // strip and stays within a byte.
  if (y > 0.66 + 0.08 * std::sin(8 * x)) return rgb(30, 290 - 220 * y, 50);
  if (within(0.8, 0.25, 0.13)) return 0xF8D840;
  return rgb(40 + 220 * y, 90 + 170 * y, 220);
}

// Writes rows from the top down with no padding, and each pixel as blue, green, red.
Bytes Paint(PxSize size, int frame, Flaw flaw) {
  constexpr int kNoise = 12;
  // The same frame gets the same noise in every run. This generator takes a seed of 0 for 1, so
  // without the + 1 frames 0 and 1 would share their noise.
  std::minstd_rand random(frame + 1);
  Bytes bytes;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      // Even and odd rows act as two fields, one time unit apart. In frame 2 they show times 4 and
      // 5, with the balloon's centre at 0.36 and 0.40 of the width, nearly six pixels apart in a
      // 144-pixel tile. Without combing the scene stands still at time 3.
      const int time = flaw == Flaw::kCombing ? 2 * frame + y % 2 : 3;
      const int color = Landscape(1.0 * x / size.width, 1.0 * y / size.height, time);
      for (const int shift : {0, 8, 16}) {
        // The remainder is 0 to 24, so the noise is -12 to 12. The cast comes before the
        // subtraction, which would wrap in unsigned arithmetic.
        const int noise = flaw == Flaw::kNoise ? static_cast<int>(random() % (2 * kNoise + 1)) - kNoise : 0;
        bytes.push_back(std::clamp((color >> shift & 255) + noise, 0, 255));
      }
    }
  }
  return bytes;
}

// Appends one complete binary PPM image to the file for each call of Add, so the order of calls is
// the order of tiles.
class Sheet {
 public:
  Sheet(const char* fileName, PxSize pictureSize) : file(fileName, std::ios::binary), size(pictureSize) {
    // Also catches a failed opening: the stream already has its fail bit set then, and this call
    // throws at once.
    file.exceptions(std::ios::failbit | std::ios::badbit);
  }

  // The third frame of a stream with this effect, half a second in, above a caption.
  void Add(std::wstring caption, EffectRecord record, Flaw flaw = Flaw::kNone) {
    constexpr int32_t kCaptionHeight = 16;
    EffectRecord label = Effect(EFFECT_TEXT);
    TextSettings& text = label.textSettings;
    text.text = caption.data();
    text.fontName = font;
    text.fontSize = 11;
    text.textY = 1;
    text.textHint = gdip::TextRenderingHintAntiAliasGridFit;
    text.backgroundColor = 0xFFFFFF;

    // One header covers both parts, since PPM rows simply follow one another: a 144 x 96 picture
    // and its caption make an image of 144 x 112. The picture must be written first to stand on
    // top.
    file << "P6 " << size.width << ' ' << size.height + kCaptionHeight << " 255\n";
    Write(record, size, flaw);
    Write(label, {size.width, kCaptionHeight}, Flaw::kNone);
  }

 private:
  // Runs one part through a new graph that holds only this effect, so no tile inherits state from
  // another.
  void Write(EffectRecord record, PxSize part, Flaw flaw) {
    // In units of 100 ns.
    constexpr Interval kHalfASecondIn{5'000'000, 5'000'001};
    // A negative height means that the top row comes first, the order in which Paint writes.
    TestGraph graph(part.width, -part.height);
    graph.effects->AddEffect(&record);
    graph.pro->SetStages(1, 0, 0, 0);
    Bytes bytes;
    // Only the last result is kept; the first two frames give effects that look back something to
    // work with.
    for (int frame = 0; frame < 3; ++frame) bytes = graph.Process(Paint(part, frame, flaw), kHalfASecondIn);
    // PPM wants red first. The loop expects no gaps between rows: widths of 144 and 216 make rows
    // of 432 and 648 bytes, already multiples of four.
    for (size_t i = 0; i < bytes.size(); i += kPixelBytes)
      file << bytes[i + kRed] << bytes[i + kGreen] << bytes[i + kBlue];
  }

  std::ofstream file;
  PxSize size;
};

// One record that suits every effect.
EffectRecord Typical(int32_t type, BSTR logo) {
  // Static, so the text outlives this call and the record can go on pointing at it.
  static wchar_t word[] = L"Lumaveil";
  EffectRecord record = Effect(type);
  record.stopTime = type == EFFECT_FADE_IN || type == EFFECT_FADE_OUT ? 1500 : 1000;
  record.amount = record.lowThreshold = record.deinterlaceThreshold = 100;
  record.highThreshold = 230;
  record.waveAmplitude = 4;
  record.wavePeriod = 25;
  record.mosaicSize = record.splitDivisor = 8;
  record.blendWeight = 128;
  record.denoiseThreshold = 20;
  record.denoiseMode = PX_TMEAN_BOTH_WINDOWS;
  record.deinterlaceParams = {10, 40, 0.0, 1.0};
  record.zoomX = record.zoomY = 2;
  // From the whole 144 x 96 tile to its top right quarter.
  record.panStart = {0, 0, 144, 96};
  record.panEnd = {72, 0, 72, 48};
  record.fileName = logo;
  record.placementMode = PLACEMENT_OWN_SIZE;
  record.pictureX = record.pictureY = 12;

  TextSettings& text = record.textSettings;
  text.text = word;
  text.fontName = font;
  text.fontSize = 28;
  text.bold = text.backgroundTransparent = 1;
  text.textX = text.textY = 8;
  text.textHint = gdip::TextRenderingHintAntiAliasGridFit;
  text.textColor = text.gradientColor1 = 0xFFFFFF;
  text.effectColor1 = text.gradientColor2 = text.shapeColor = 0xFF8000;
  text.effectColor2 = text.backgroundColor = 0x101050;
  text.effectSize1 = text.effectSize2 = 3;
  return record;
}

void MakeEffectSheet(const char* fileName, BSTR logo) {
  // A name's index is its effect's type number, so a new name must go where its type stands. One
  // put in too early would shift the caption of every later tile.
  constexpr const wchar_t* kNames[] = {L"text",
                                       L"picture",
                                       L"keep blue",
                                       L"blur",
                                       L"channel shift",
                                       L"contrast",
                                       L"darkness",
                                       L"threshold blue only",
                                       L"threshold blue",
                                       L"threshold green only",
                                       L"threshold green",
                                       L"threshold red only",
                                       L"threshold red",
                                       L"flip vertical",
                                       L"flip horizontal",
                                       L"keep green",
                                       L"grayscale",
                                       L"invert",
                                       L"lightness",
                                       L"wave",
                                       L"mirror top half",
                                       L"mirror left half",
                                       L"channel shift 2",
                                       L"mosaic",
                                       L"posterize",
                                       L"keep red",
                                       L"saturation",
                                       L"column split",
                                       L"solarize",
                                       L"scatter",
                                       L"denoise motion blocks",
                                       L"denoise temporal mean",
                                       L"denoise edge blocks",
                                       L"deinterlace motion",
                                       L"deinterlace vblend",
                                       L"deinterlace 7row",
                                       L"zoom",
                                       L"pan",
                                       L"fade in",
                                       L"fade out"};
  Sheet sheet(fileName, {144, 96});
  for (int32_t type = 0; const wchar_t* name : kNames) {
    // Both ranges rely on the effects of a kind having consecutive numbers: 30 to 32 and 33 to 35.
    const bool denoises = type >= EFFECT_DENOISE_MOTION_BLOCKS && type <= EFFECT_DENOISE_EDGE_BLOCKS;
    const bool deinterlaces = type >= EFFECT_DEINTERLACE_MOTION && type <= EFFECT_DEINTERLACE_7ROW;
    sheet.Add(std::to_wstring(type) + L" " + name, Typical(type, logo),
              denoises       ? Flaw::kNoise
              : deinterlaces ? Flaw::kCombing
                             : Flaw::kNone);
    ++type;
  }
  // Empty records in place of an effect, so the flawed input can be compared with the repaired
  // tiles.
  sheet.Add(L"what 30 to 32 are given", {}, Flaw::kNoise);
  sheet.Add(L"what 33 to 35 are given", {}, Flaw::kCombing);
}

// Turns the background on, which Typical leaves transparent, so the box itself can be seen. From
// (8, 8) it ends at (198, 84), inside the 216 x 144 tile.
void PutInBox(TextSettings& text) {
  static wchar_t words[] = L"Wraps and aligns";
  text.text = words;
  text.boxWidth = 190;
  text.boxHeight = 76;
  text.backgroundTransparent = 0;
  text.alignment = TEXT_ALIGN_CENTER;
}

void MakeOverlaySheet(const char* fileName, BSTR logo) {
  Sheet sheet(fileName, {216, 144});
  // Each tile starts from a new typical record, so a change to one does not carry over to the
  // next. The parameter is auto to accept both lambdas and PutInBox.
  const auto addText = [&](const std::wstring& caption, auto change) {
    EffectRecord record = Typical(EFFECT_TEXT, logo);
    change(record.textSettings);
    sheet.Add(caption, record);
  };
  // The names follow the numbers of the effects from 0. The counter advances inside the lambda,
  // which addText calls once for each tile.
  for (int32_t effect = 0;
       const std::wstring name : {L"PLAIN", L"HIGHLIGHT", L"SHADOW", L"RELIEF", L"FIXED_RELIEF", L"OUTLINE",
                                  L"FILLED_OUTLINE", L"HALO"}) {
    addText(L"TEXT_EFFECT_" + name, [&](TextSettings& text) {
      text.textEffect = effect++;
      text.fontSize = 44;
      if (text.textEffect >= TEXT_EFFECT_OUTLINE) text.effectSize2 = 2;
    });
  }
  addText(L"a centred shadow in a box", [](TextSettings& text) {
    PutInBox(text);
    text.textEffect = TEXT_EFFECT_SHADOW;
    text.effectColor2 = 0;
  });
  addText(L"plain text in the same box", PutInBox);
  addText(L"a gradient at the frame's corner", [](TextSettings& text) { text.gradientEnabled = 1; });
  // Differs from the tile before only in textX, 72 against 8, which shows whether the gradient
  // moves with the text.
  addText(L"the same, further right", [](TextSettings& text) {
    text.gradientEnabled = 1;
    text.textX = 72;
  });
  addText(L"TEXT_SHAPE_ELLIPSE", [](TextSettings& text) {
    text.shapeEnabled = 1;
    text.shapeKind = TEXT_SHAPE_ELLIPSE;
    text.shapeWidth = 150;
    text.shapeHeight = 50;
  });
  addText(L"rotation 1", [](TextSettings& text) { text.rotation = 1; });
  addText(L"TEXT_FLIP_HORIZONTAL", [](TextSettings& text) { text.flip = TEXT_FLIP_HORIZONTAL; });
  addText(L"an opaque background without a box", [](TextSettings& text) { text.backgroundTransparent = 0; });

  // The names must keep the order of the placement modes, which count from 0.
  for (int32_t mode = 0; const std::wstring name : {L"STRETCH", L"FIT", L"FILL", L"OWN_SIZE"}) {
    EffectRecord record = Typical(EFFECT_PICTURE, logo);
    record.placementMode = mode++;
    sheet.Add(L"PLACEMENT_" + name + L" at (12, 12)", record);
  }
}

// An orange ring around a white dot, on nothing.
gdip::ARGB Logo(int x, int y) {
  // 31.5 is the middle of pixels 0 to 63, so the ring, with an outer radius of 32, just fills the
  // picture.
  const double radius = std::hypot(x - 31.5, y - 31.5);
  return radius < 10 ? 0xFFFFFFFF : radius > 20 && radius < 32 ? 0xFFFF8000 : 0;
}

}  // namespace
}  // namespace lumaveil::test

int main(int count, char** arguments) {
  using namespace lumaveil::test;
  if (count != 3) return 2;
  // Must outlive both sheets, whose records refer to it by name.
  PictureFile logo;
  logo.Paint({64, 64}, Logo, PixelFormat32bppARGB);
  MakeEffectSheet(arguments[1], logo.Name());
  MakeOverlaySheet(arguments[2], logo.Name());
}
