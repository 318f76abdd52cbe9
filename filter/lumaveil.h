// Zelquora Lumaveil: all that a host needs to create the filter and configure it. C++11 or later.
//
// Every method of the four interfaces may be called from any thread at any time, also from a callback, and
// returns S_OK whatever it is given: a value that a stage cannot use leaves the frame as it is.
// Only the interfaces need Windows; the record and the callbacks compile anywhere.
#ifndef LUMAVEIL_H_
#define LUMAVEIL_H_

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#include <unknwn.h>
#else
using BSTR = wchar_t*;
#endif

// ---- Effects ----

// The values of EffectRecord::type, with the fields that each reads. c stands for a channel's value.
enum EffectType : int32_t {
  EFFECT_TEXT = 0,                  // textSettings
  EFFECT_PICTURE = 1,               // pictureX to fileName
  EFFECT_KEEP_BLUE = 2,             // The other two channels become 0.
  EFFECT_BLUR = 3,                  // The mean of each pixel and the second one to its right.
  EFFECT_CHANNEL_SHIFT = 4,         // c - amount / 2, wrapping
  EFFECT_CONTRAST = 5,              // amount: -255 (flat grey) through 0 (no change) to 258
  EFFECT_DARKNESS = 6,              // amount: 0 (no change) to 255 (black)
  EFFECT_THRESHOLD_BLUE_ONLY = 7,   // The six thresholds read lowThreshold and highThreshold: the channel
  EFFECT_THRESHOLD_BLUE = 8,        // becomes 255 strictly between them and 0 elsewhere. The _ONLY forms
  EFFECT_THRESHOLD_GREEN_ONLY = 9,  // also clear the other two channels.
  EFFECT_THRESHOLD_GREEN = 10,
  EFFECT_THRESHOLD_RED_ONLY = 11,
  EFFECT_THRESHOLD_RED = 12,
  EFFECT_FLIP_VERTICAL = 13,          // Upside down.
  EFFECT_FLIP_HORIZONTAL = 14,        // Left to right.
  EFFECT_KEEP_GREEN = 15,             // The other two channels become 0.
  EFFECT_GRAYSCALE = 16,              // BT.601 luma.
  EFFECT_INVERT = 17,                 // 256 - c, at most 255
  EFFECT_LIGHTNESS = 18,              // amount: 0 (no change) to 255 (white)
  EFFECT_WAVE = 19,                   // waveAmplitude, wavePeriod
  EFFECT_MIRROR_TOP_HALF = 20,        // The bottom half reflects the top half.
  EFFECT_MIRROR_LEFT_HALF = 21,       // The right half reflects the left half.
  EFFECT_CHANNEL_SHIFT_2 = 22,        // The same as EFFECT_CHANNEL_SHIFT.
  EFFECT_MOSAIC = 23,                 // mosaicSize
  EFFECT_POSTERIZE = 24,              // c rounded down to a multiple of amount
  EFFECT_KEEP_RED = 25,               // The other two channels become 0.
  EFFECT_SATURATION = 26,             // amount: 0 (grey) through 255 (no change) and beyond
  EFFECT_COLUMN_SPLIT = 27,           // splitDivisor
  EFFECT_SOLARIZE = 28,               // Inverts the pixels that are brighter than amount, unless that is 0.
  EFFECT_SCATTER = 29,                // Changes nothing.
  EFFECT_DENOISE_MOTION_BLOCKS = 30,  // No parameters.
  EFFECT_DENOISE_TEMPORAL_MEAN = 31,  // denoiseThreshold, denoiseMode; shows the input one frame late
  EFFECT_DENOISE_EDGE_BLOCKS = 32,    // No parameters.
  EFFECT_DEINTERLACE_MOTION = 33,     // deinterlaceParams; shows the input one frame late
  EFFECT_DEINTERLACE_VBLEND = 34,     // blendWeight
  EFFECT_DEINTERLACE_7ROW = 35,       // deinterlaceThreshold
  EFFECT_ZOOM = 36,                   // zoomX, zoomY, shiftX, shiftY
  EFFECT_PAN = 37,                    // From panStart at startTime to panEnd at stopTime.
  EFFECT_FADE_IN = 38,                // From black at startTime to the picture at stopTime.
  EFFECT_FADE_OUT = 39                // From the picture at startTime to black at stopTime.
};

// An effect's id is one of 0 to kEffectSlotCount - 1. Effects are applied in the order of their ids.
constexpr int32_t kEffectSlotCount = 50;

// The values of TextSettings::textEffect; any other draws no lettering. Only the highlight, the shadow and
// the two reliefs wrap and align within a box.
enum TextEffect : int32_t {
  TEXT_EFFECT_PLAIN = 0,
  TEXT_EFFECT_HIGHLIGHT = 1,       // Over a copy in effectColor1, effectSize1 up and to the left.
  TEXT_EFFECT_SHADOW = 2,          // Over a copy in effectColor2, effectSize2 down and to the right.
  TEXT_EFFECT_RELIEF = 3,          // Over both copies.
  TEXT_EFFECT_FIXED_RELIEF = 4,    // Over both copies, each 2 pixels away.
  TEXT_EFFECT_OUTLINE = 5,         // Only a stroke in textColor, effectSize2 wide.
  TEXT_EFFECT_FILLED_OUTLINE = 6,  // The text, with that stroke in effectColor2.
  TEXT_EFFECT_HALO = 7  // Two miniatures with a yellow rim, and the text in effectColor2, 50 pixels away.
};

// The values of TextSettings::alignment; any other means near.
enum TextAlignment : int32_t { TEXT_ALIGN_NEAR = 0, TEXT_ALIGN_CENTER = 1, TEXT_ALIGN_FAR = 2 };

// The values of TextSettings::gradientMode; with any other the letters are not filled.
enum TextGradient : int32_t {
  TEXT_GRADIENT_HORIZONTAL = 0,
  TEXT_GRADIENT_VERTICAL = 1,
  TEXT_GRADIENT_FORWARD_DIAGONAL = 2,  // From the top left.
  TEXT_GRADIENT_BACKWARD_DIAGONAL = 3  // From the top right.
};

// The values of TextSettings::shapeKind; any other draws no shape.
enum TextShape : int32_t { TEXT_SHAPE_RECTANGLE = 0, TEXT_SHAPE_ELLIPSE = 1 };

// The values of TextSettings::flip; with any other the text is neither flipped nor turned.
enum TextFlip : int32_t {
  TEXT_FLIP_NONE = 0,
  TEXT_FLIP_HORIZONTAL = 1,
  TEXT_FLIP_VERTICAL = 2,
  TEXT_FLIP_BOTH = 3
};

// The values of EffectRecord::placementMode. Only PLACEMENT_OWN_SIZE keeps transparency; the others show
// black.
enum PlacementMode : int32_t {
  PLACEMENT_STRETCH = 0,  // To the frame's size. The picture lands at twice its position.
  PLACEMENT_FIT = 1,      // As large as fits, between black bars.
  PLACEMENT_FILL = 2,     // As small as fills the frame, and cropped. Any other value means this too.
  PLACEMENT_OWN_SIZE = 3
};

// In both records: lengths and positions are in pixels from the top-left corner, a colour is 0x00RRGGBB, and
// a switch is on when it is not 0. The filter copies the strings, any of which may be null.

struct TextSettings {
  int32_t textX;  // Position of the text, or of its box.
  int32_t textY;
  int32_t backgroundTransparent;  // Off: backgroundColor fills the box, or without a box the whole frame.
  int32_t fontSize;               // In pixels, 1 to 4096.
  int32_t italic;                 // Switches for the font's style.
  int32_t bold;
  int32_t underline;
  int32_t strikeout;
  int32_t textColor;
  int32_t backgroundColor;
  int32_t rightToLeft;  // Switches for the direction of writing.
  int32_t vertical;
  int32_t alignment;  // A TextAlignment.
  int32_t quality;    // Of interpolation: 0 (best) to 7.
  int32_t textHint;   // A GDI+ TextRenderingHint, 0 to 5.
  int32_t boxWidth;   // Above 0, the text is drawn in a box of this size.
  int32_t boxHeight;
  int32_t rotation;          // Quarter turns clockwise, 0 to 3.
  int32_t flip;              // A TextFlip.
  int32_t textTransparency;  // 0 (opaque) to 255 (invisible)
  int32_t gradientEnabled;   // On: a gradient takes the place of textColor.
  int32_t gradientMode;      // A TextGradient.
  int32_t gradientColor1;    // The gradient's two ends.
  int32_t gradientColor2;
  int32_t textEffect;    // A TextEffect.
  int32_t effectColor1;  // Of the highlight.
  int32_t effectColor2;  // Of the shadow, of a filled outline's stroke and of the halo's text.
  int32_t effectSize1;   // The highlight's distance; in a box also the shadow's.
  int32_t effectSize2;   // The shadow's distance and the outline's width.
  int32_t shapeEnabled;  // On: a filled shape lies under the text.
  int32_t shapeKind;     // A TextShape.
  int32_t shapeX;        // The shape's bounds, within the box if there is one.
  int32_t shapeY;
  int32_t shapeWidth;
  int32_t shapeHeight;
  int32_t shapeColor;
  BSTR text;
  BSTR fontName;         // The font's family.
  int32_t dateTimeMode;  // On: the local date and time take the place of text.
  BSTR dateTimeFormat;   // Windows date and time pictures, such as "yyyy-MM-dd HH:mm:ss".
};

// The weights belong to the motion limits, pair by pair.
struct DeinterlaceParams {
  int32_t motionLimit1;
  int32_t motionLimit2;
  double weight1;
  double weight2;
};

struct EffectRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// Start from `EffectRecord record = {};` and set type, id, enabled and the fields that the type reads.
struct EffectRecord {
  int32_t type;          // An EffectType; any other value changes nothing.
  int32_t id;            // The slot, 0 to 49.
  int64_t startTime;     // The effect applies to the samples that lie wholly within these times,
  int64_t stopTime;      // in milliseconds; to all samples when both are 0.
  int32_t enabled;       // Switch.
  int32_t amount;        // See EffectType.
  int32_t lowThreshold;  // Bounds of the threshold effects; their low bytes count.
  int32_t highThreshold;
  uint8_t reserved1[8];  // No effect reads the reserved fields.
  double waveAmplitude;  // In pixels.
  int32_t wavePeriod;    // The wave starts anew after this many pixels.
  int32_t mosaicSize;    // The side of a block.
  int32_t reserved2;
  int32_t splitDivisor;  // Even columns move up by height / splitDivisor, odd columns down.
  int32_t reserved3;
  int32_t reserved4;
  int32_t reserved5;
  int32_t blendWeight;           // The weight of a row against its two neighbours.
  int32_t deinterlaceThreshold;  // Of the seven-row deinterlacer; its low 16 bits count.
  int32_t denoiseThreshold;      // Of the temporal mean; the low bytes of both count.
  int32_t denoiseMode;
  TextSettings textSettings;
  int32_t pictureX;  // Position of the picture.
  int32_t pictureY;
  int32_t placementMode;          // A PlacementMode.
  int32_t bitmapHandle;           // An HBITMAP's 32 bits, which stays the host's; 0: read fileName.
  int32_t pictureTransparency;    // 0 (opaque) to 255 (invisible)
  int32_t keyColor;               // With keyEnabled, this colour is transparent in PLACEMENT_OWN_SIZE and
  int32_t keyEnabled;             // black in the other modes.
  BSTR fileName;                  // A picture that GDI+ can read.
  uint8_t motionBlockParams[40];  // No effect reads it.
  DeinterlaceParams deinterlaceParams;
  double zoomX;  // Magnifications of 1 or more.
  double zoomY;
  int32_t shiftX;  // From the frame's centre to the zoom's.
  int32_t shiftY;
  EffectRect panStart;  // The parts of the frame that fill it at startTime and at stopTime.
  EffectRect panEnd;
};

// The layout is fixed: hosts in other languages build the record by its offsets.
static_assert(sizeof(TextSettings) == 176 && offsetof(TextSettings, textColor) == 0x20 &&
                  offsetof(TextSettings, gradientColor1) == 0x58 &&
                  offsetof(TextSettings, shapeColor) == 0x8c && offsetof(TextSettings, text) == 0x90 &&
                  offsetof(TextSettings, dateTimeMode) == 0xa0 &&
                  offsetof(TextSettings, dateTimeFormat) == 0xa8,
              "TextSettings needs 64-bit pointers and natural alignment");
static_assert(sizeof(EffectRecord) == 440 && offsetof(EffectRecord, startTime) == 0x008 &&
                  offsetof(EffectRecord, enabled) == 0x018 &&
                  offsetof(EffectRecord, waveAmplitude) == 0x030 &&
                  offsetof(EffectRecord, splitDivisor) == 0x044 &&
                  offsetof(EffectRecord, blendWeight) == 0x054 &&
                  offsetof(EffectRecord, textSettings) == 0x068 &&
                  offsetof(EffectRecord, pictureX) == 0x118 && offsetof(EffectRecord, fileName) == 0x138 &&
                  offsetof(EffectRecord, deinterlaceParams) == 0x168 &&
                  offsetof(EffectRecord, zoomX) == 0x180 && offsetof(EffectRecord, panStart) == 0x198 &&
                  offsetof(EffectRecord, panEnd) == 0x1a8,
              "EffectRecord needs 64-bit pointers and natural alignment");

// ---- Chroma key and motion detection ----

// For SetKeyColor; any other value means red.
enum KeyChannel : int32_t { KEY_CHANNEL_RED = 0, KEY_CHANNEL_GREEN = 1, KEY_CHANNEL_BLUE = 2 };

// For SetHighlightColor; any other value means blue.
enum HighlightColor : int32_t { HIGHLIGHT_RED = 0, HIGHLIGHT_GREEN = 1, HIGHLIGHT_BLUE = 2 };

// ---- Callbacks ----
// They run on the streaming thread, and their buffers are valid until they return. A C++ exception that
// leaves one ends its stage for that frame, and the frame is delivered.

// A finished frame in rows without padding: B, G, R, and for RGB32 a fourth byte that is the host's own.
// Times are in units of 100 ns. What the RGB24 callback writes always counts; what the RGB32 callback writes
// counts if it sets *changed.
using FrameCallback = void (*)(void* context, int32_t id, uint8_t* buffer, int32_t byteSize, int32_t width,
                               int32_t height, int64_t sampleStart, int64_t sampleStop, int32_t* changed);

// The mean difference from the reference frame, 0 to 255: of each cell, row by row, and of the whole frame.
using MotionCallback = void (*)(void* context, uint8_t* grid, int32_t cellCount, int32_t level);

// ---- The filter and its interfaces ----
#ifdef _WIN32

constexpr CLSID CLSID_Lumaveil = {
    0xEC30FA7B, 0xDFEA, 0x4727, {0xB7, 0x15, 0x5F, 0xA0, 0x4C, 0xFE, 0xD1, 0x1B}};
constexpr IID IID_IZQEffects45 = {
    0xD1E4D623, 0x68C2, 0x4909, {0x9C, 0x41, 0x3E, 0xD7, 0x01, 0xD6, 0xED, 0x9E}};
constexpr IID IID_IZQMotDetConfig45 = {
    0x8FC5BFD5, 0x0E38, 0x45D0, {0xA3, 0x0F, 0xFF, 0x33, 0x25, 0x43, 0xAD, 0x92}};
constexpr IID IID_IZQEffectsPro = {
    0x8CC3FBE5, 0x3455, 0x4967, {0x85, 0xCC, 0x8E, 0xE3, 0xA7, 0xE8, 0x76, 0x5A}};
constexpr IID IID_IZQChromaKey = {
    0xD22CC034, 0xA8F0, 0x4873, {0xB3, 0x2B, 0xE0, 0x2D, 0x7E, 0x00, 0xD5, 0x6C}};

// The effect list. A null record and an id outside 0 to 49 are ignored.
struct DECLSPEC_UUID("D1E4D623-68C2-4909-9C41-3ED701D6ED9E") IZQEffects45 : IUnknown {
  // Stores a copy of the record in the slot of its id.
  virtual HRESULT STDMETHODCALLTYPE AddEffect(EffectRecord* record) = 0;
  // The same, but only if that slot is occupied.
  virtual HRESULT STDMETHODCALLTYPE UpdateEffect(EffectRecord* record) = 0;
  // Switches the effect off. Its slot stays occupied, so UpdateEffect can bring it back.
  virtual HRESULT STDMETHODCALLTYPE RemoveEffect(int32_t id) = 0;
  // Empties every slot.
  virtual HRESULT STDMETHODCALLTYPE ClearEffects() = 0;
};

// Motion detection, which compares each frame with a reference frame.
struct DECLSPEC_UUID("8FC5BFD5-0E38-45D0-A30F-FF332543AD92") IZQMotDetConfig45 : IUnknown {
  // Called for every frame from the second on; null for none.
  virtual HRESULT STDMETHODCALLTYPE SetMotionCallback(MotionCallback callback) = 0;
  // Tints the pixels whose difference exceeds the threshold (25) in a HighlightColor (red).
  virtual HRESULT STDMETHODCALLTYPE SetHighlightEnabled(int32_t enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHighlightColor(int32_t color) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHighlightThreshold(int32_t threshold) = 0;
  // The grid that the callback gets (8 by 8).
  virtual HRESULT STDMETHODCALLTYPE SetGridColumns(int32_t columns) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetGridRows(int32_t rows) = 0;
  // Shows the reference frame in place of a frame whose level exceeds the threshold (15).
  virtual HRESULT STDMETHODCALLTYPE SetDropMovingFrames(int32_t enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMotionThreshold(int32_t threshold) = 0;
  // How many frames pass between two that become the reference (5).
  virtual HRESULT STDMETHODCALLTYPE SetCompareInterval(int32_t frames) = 0;
  // Switches for what is compared: grey (the default), or else the sum of the channels chosen.
  virtual HRESULT STDMETHODCALLTYPE SetDiffChannels(int32_t red, int32_t green, int32_t blue,
                                                    int32_t grey) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMotionCallbackContext(void* context) = 0;
};

// The stage switches and the frame callbacks.
struct DECLSPEC_UUID("8CC3FBE5-3455-4967-85CC-8EE3A7E8765A") IZQEffectsPro : IUnknown {
  // All are off at first. The stages run in the order effects, chroma, motion, callbacks.
  virtual HRESULT STDMETHODCALLTYPE SetStages(int32_t effects, int32_t motion, int32_t chroma,
                                              int32_t callbacks) = 0;
  // Null for none. A call that the streaming thread has already begun may still finish afterwards.
  virtual HRESULT STDMETHODCALLTYPE SetFrameCallbackRGB24(FrameCallback callback) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFrameCallbackRGB32(FrameCallback callback) = 0;
  // Handed to both frame callbacks.
  virtual HRESULT STDMETHODCALLTYPE SetCallbackContext(void* context) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCallbackId(int32_t id) = 0;
  // On: the RGB24 callback sees the rows bottom-up. Otherwise callbacks see them top-down.
  virtual HRESULT STDMETHODCALLTYPE SetCallbackFlip(int32_t flip) = 0;
};

// The chroma key, which shows a background picture where one channel dominates.
struct DECLSPEC_UUID("D22CC034-A8F0-4873-B32B-E02D7E00D56C") IZQChromaKey : IUnknown {
  // Stored, but without effect.
  virtual HRESULT STDMETHODCALLTYPE SetKeyThresholds(int32_t first, int32_t second) = 0;
  // A KeyChannel (green).
  virtual HRESULT STDMETHODCALLTYPE SetKeyColor(int32_t channel) = 0;
  // A picture that GDI+ can read; it is stretched to the frame.
  virtual HRESULT STDMETHODCALLTYPE SetBackgroundImage(BSTR fileName) = 0;
};

// __uuidof, and with it IID_PPV_ARGS and ComPtr::As, learns the identifiers from DECLSPEC_UUID in Visual C++
// and from these lines in MinGW-w64.
#ifdef __CRT_UUID_DECL
__CRT_UUID_DECL(IZQEffects45, 0xD1E4D623, 0x68C2, 0x4909, 0x9C, 0x41, 0x3E, 0xD7, 0x01, 0xD6, 0xED, 0x9E)
__CRT_UUID_DECL(IZQMotDetConfig45, 0x8FC5BFD5, 0x0E38, 0x45D0, 0xA3, 0x0F, 0xFF, 0x33, 0x25, 0x43, 0xAD, 0x92)
__CRT_UUID_DECL(IZQEffectsPro, 0x8CC3FBE5, 0x3455, 0x4967, 0x85, 0xCC, 0x8E, 0xE3, 0xA7, 0xE8, 0x76, 0x5A)
__CRT_UUID_DECL(IZQChromaKey, 0xD22CC034, 0xA8F0, 0x4873, 0xB3, 0x2B, 0xE0, 0x2D, 0x7E, 0x00, 0xD5, 0x6C)
#endif

#endif  // _WIN32
#endif  // LUMAVEIL_H_
