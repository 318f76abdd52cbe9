// Glyphs differ between systems, so these tests ask only where pixels change and to which colour.
#include "filter/overlay/pictures.h"
#include "overlay/lettering.h"
#include "overlay/text_cache.h"
#include "support/allocations.h"

namespace lumaveil::test {
namespace {

constexpr PxSize kFrameSize{240, 180};
constexpr Bounds kWholeFrame{0, 0, kFrameSize.width, kFrameSize.height};

// The settings point into `text` and `fontName` instead of holding copies, so whoever changes one
// of these strings must set the pointer again, as SetText does. Everything is drawn for entry 0 of
// the cache.
class TextOverlay : public testing::Test {
 protected:
  TextOverlay() {
    settings.text = text.data();
    settings.fontName = fontName.data();
    settings.fontSize = 40;
    settings.bold = 1;
    // Without smoothing, glyph edges have no mixed colours, so the tests can find lettering,
    // relief and outline by colour alone.
    settings.textHint = gdip::TextRenderingHintSingleBitPerPixel;
    settings.textX = 70;
    settings.textY = 50;
    settings.backgroundTransparent = 1;
    settings.textColor = Stored(kRedColor);
    settings.effectColor1 = Stored(kGreenColor);
    settings.effectColor2 = settings.backgroundColor = Stored(kBlueColor);
    settings.effectSize1 = 3;
    settings.effectSize2 = 6;
  }

  // Draws on a fresh grey frame, with whatever the cache holds.
  Frame DrawAgain() {
    frame.fill([](int, int) { return 0x80; });
    cache.Draw(0, frame, settings);
    return frame;
  }

  Frame Draw() {
    // The cache does not notice changed settings by itself, so without this a test would look at
    // the rendering of the settings before.
    cache.Invalidate(0);
    return DrawAgain();
  }

  void SetText(std::wstring_view part, int times = 1) {
    text.clear();
    for (int i = 0; i < times; ++i) text += part;
    settings.text = text.data();
  }

  void SetBox(int32_t width, int32_t height) {
    settings.boxWidth = width;
    settings.boxHeight = height;
  }

  void SetShape(int32_t kind) {
    settings.shapeEnabled = 1;
    settings.shapeKind = kind;
    settings.shapeColor = Stored(kYellow);
    settings.shapeX = 4;
    settings.shapeY = 6;
    settings.shapeWidth = 30;
    settings.shapeHeight = 20;
  }

  // Which corner of the lettering is bare: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
  int BareCorner() {
    // In "HL" the H reaches into both left corners and the L into the bottom right one, so upright
    // text is bare at the top right, corner 1. The corners are numbered clockwise, so a quarter
    // turn adds 1. The probes lie 2 pixels inside the bounds to stay on the strokes.
    const Bounds b = BoundsOf(frame, kRedColor);
    const std::pair<int, int> corners[] = {{b.left + 2, b.top + 2},
                                           {b.right - 3, b.top + 2},
                                           {b.right - 3, b.bottom - 3},
                                           {b.left + 2, b.bottom - 3}};
    const auto isBare = [&](std::pair<int, int> at) { return ColorAt(frame, at.first, at.second) == kGrey; };
    return std::ranges::find_if(corners, isBare) - corners;
  }

  GdiplusSession session;
  TextCache cache;
  TestFrame frame = GreyFrame(kFrameSize);
  std::wstring text = L"HL", fontName = L"Liberation Sans";
  TextSettings settings{};
};

TEST_F(TextOverlay, DrawsAtItsPositionInItsColourSizeAndAlignment) {
  const Bounds plain = BoundsOf(Draw(), kRedColor);
  EXPECT_NEAR(DrawnBounds(frame).Width(), plain.Width(), 2);
  EXPECT_NEAR(plain.left, 78, 6);
  EXPECT_NEAR(plain.top, 58, 6);
  EXPECT_NEAR(plain.Height(), 28, 3);

  settings.italic = 1;
  EXPECT_NE(BoundsOf(Draw(), kRedColor), plain);
  settings.italic = 0;
  settings.alignment = 1;
  // The position is the left edge, the middle or the right edge of the text, depending on the
  // alignment. The tolerance of 10 leaves room for the margin that GDI+ puts around a string.
  EXPECT_NEAR(DrawnBounds(Draw()).left + plain.Width() / 2, 70, 10);
  settings.alignment = 2;
  EXPECT_NEAR(DrawnBounds(Draw()).right, 70, 10);
}

// Wine draws neither underline nor strikeout, so it is the style given to GDI+ that is looked at.
TEST(TextStyle, EachSwitchSetsItsOwnStyle) {
  const std::pair<int32_t TextSettings::*, int> switches[] = {
      {&TextSettings::bold, gdip::FontStyleBold},
      {&TextSettings::italic, gdip::FontStyleItalic},
      {&TextSettings::underline, gdip::FontStyleUnderline},
      {&TextSettings::strikeout, gdip::FontStyleStrikeout}};
  TextSettings all{};
  for (const auto& [setting, style] : switches) {
    TextSettings one{};
    // Any value but 0 switches a style on, negative ones included.
    one.*setting = -2;
    EXPECT_EQ(StyleOf(one), style);
    all.*setting = 1;
  }
  EXPECT_EQ(StyleOf(all), gdip::FontStyleBoldItalic | gdip::FontStyleUnderline | gdip::FontStyleStrikeout);
  EXPECT_EQ(StyleOf(TextSettings{}), gdip::FontStyleRegular);
}

TEST_F(TextOverlay, ReliefsLieAtTheirDistances) {
  struct Case {
    int32_t effect, boxWidth;
    int highlight, shadow;  // 0 for none.
  };
  // With effectSize1 at 3 and effectSize2 at 6, free text has its highlight 3 above and its shadow
  // 6 to the right. In a box the shadow comes at 3 as well, and effect 4 uses 2 for both, whatever
  // the sizes. A box width of 0 means no box, although the height is 60 throughout.
  const Case cases[] = {{1, 0, 3, 0},   {2, 0, 0, 6},   {3, 0, 3, 6},   {4, 0, 2, 2},
                        {1, 100, 3, 0}, {2, 100, 0, 3}, {3, 100, 3, 3}, {4, 100, 2, 2}};
  const Bounds plain = BoundsOf(Draw(), kRedColor);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "effect " << c.effect << ", box " << c.boxWidth);
    settings.textEffect = c.effect;
    SetBox(c.boxWidth, 60);
    // The relief must not push the text itself aside. Where a colour is missing its bounds are all
    // 0, which is why the next two lines expect 0 for none.
    EXPECT_EQ(BoundsOf(Draw(), kRedColor), plain);
    EXPECT_EQ(BoundsOf(frame, kGreenColor).top, c.highlight ? plain.top - c.highlight : 0);
    EXPECT_EQ(BoundsOf(frame, kBlueColor).right, c.shadow ? plain.right + c.shadow : 0);
  }
}

TEST_F(TextOverlay, OutlinesAndHalo) {
  settings.fontSize = 80;
  settings.textX = settings.textY = 20;
  settings.effectSize2 = 3;
  const Bounds plain = DrawnBounds(Draw());

  settings.textEffect = 5;
  const Bounds outline = BoundsOf(Draw(), kRedColor);
  // The pen is centred on the glyph's edge, so a width of 3 adds about 1.5 pixels at each side, 3
  // to the whole height.
  EXPECT_NEAR(outline.Height(), plain.Height() + 3, 2);
  // A point inside the left stem of the H: effect 5 leaves it bare, effect 6 fills it in the text
  // colour, one step short of full red after blending.
  const int stemX = outline.left + 7, stemY = outline.top + 10;
  EXPECT_EQ(ColorAt(frame, stemX, stemY), kGrey);

  settings.textEffect = 6;
  EXPECT_EQ(BoundsOf(Draw(), kBlueColor), outline);
  EXPECT_EQ(ColorAt(frame, stemX, stemY), 0xFE0000);

  settings.textEffect = 7;
  // The halo's blue copy lies 50 pixels to the right and below. Its miniature is drawn at a fifth
  // of the text's coordinates, so it is what reaches farthest to the top left.
  EXPECT_NEAR(BoundsOf(Draw(), kBlueColor).left, outline.left + 50, 3);
  EXPECT_NEAR(BoundsOf(frame, kBlueColor).bottom, outline.bottom + 50, 3);
  EXPECT_NEAR(DrawnBounds(frame).left, outline.left / 5, 2);
  EXPECT_NEAR(DrawnBounds(frame).top, outline.top / 5, 2);
}

TEST_F(TextOverlay, AGlyphWithALonePointIsOutlinedAndFilledLikeAnyOther) {
  fontName = L"DejaVu Sans";  // Its u has one.
  settings.fontName = fontName.data();
  settings.bold = 0;
  settings.effectSize2 = 1;
  // The u stands last in one word and first in the other, so losing it would narrow the drawn
  // width at either end by more than the tolerance of 5.
  for (const wchar_t* word : {L"Menu", L"ull"}) {
    SetText(word);
    settings.textEffect = 0;
    const Bounds plain = BoundsOf(Draw(), kRedColor);
    settings.textEffect = 6;
    EXPECT_NEAR(BoundsOf(Draw(), kRedColor).Width(), plain.Width(), 5);
  }
}

TEST_F(TextOverlay, ABoxLooksTheSameWhereverItLies) {
  SetBox(110, 100);
  for (settings.textEffect = 0; settings.textEffect <= 7; ++settings.textEffect) {
    for (const int32_t rotation : {0, 2}) {
      settings.rotation = rotation;
      settings.textX = settings.textY = 0;
      const Bounds atOrigin = DrawnBounds(Draw());
      ASSERT_GT(atOrigin.Width(), 30);
      // The box still fits here: 120 + 110 is 230 of 240 columns, and 75 + 100 is 175 of 180 rows.
      // Farther out the frame would cut it, and the bounds could no longer be compared.
      settings.textX = 120;
      settings.textY = 75;
      EXPECT_EQ(DrawnBounds(Draw()), atOrigin.Moved(120, 75)) << settings.textEffect << ", " << rotation;
    }
  }
}

TEST_F(TextOverlay, TurnsClockwiseAndThenFlips) {
  // Rows are flips, columns are quarter turns. For flip 1 and one turn, the bare corner goes from
  // 1 to 2 by the turn and then to 3 by the mirroring. Flipping first would give 0 and then 1, the
  // opposite corner; 3 and 1 agree modulo 2, which is how the check below accepts both orders.
  constexpr int kBareCorner[4][4] = {{1, 2, 3, 0}, {0, 3, 2, 1}, {2, 1, 0, 3}, {3, 0, 1, 2}};
  for (settings.flip = 0; settings.flip < 4; ++settings.flip) {
    for (settings.rotation = 0; settings.rotation < 4; ++settings.rotation) {
      SCOPED_TRACE(testing::Message() << "flip " << settings.flip << ", rotation " << settings.rotation);
      const Bounds drawn = DrawnBounds(Draw());
      EXPECT_EQ(drawn.Height() > drawn.Width(), settings.rotation % 2 == 1);
      EXPECT_NEAR(drawn.left, 80, 10);
      EXPECT_NEAR(drawn.top, 60, 10);
      // Wine flips first and then turns. With one flip and an odd turn that gives the opposite corner.
      const bool orderMatters = settings.rotation % 2 == 1 && (settings.flip == 1 || settings.flip == 2);
      const int corners = orderMatters ? 2 : 4;
      EXPECT_EQ(BareCorner() % corners, kBareCorner[settings.flip][settings.rotation] % corners);
    }
  }
}

TEST_F(TextOverlay, GradientRunsTheWayOfItsMode) {
  SetText(L"\u2588", 3);  // Solid blocks.
  settings.textX = settings.textY = 0;
  settings.gradientEnabled = 1;
  settings.gradientColor1 = Stored(kBlack);
  settings.gradientColor2 = Stored(kBlueColor);
  const std::pair<int, int> signs[] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  for (settings.gradientMode = 0; settings.gradientMode < 4; ++settings.gradientMode) {
    const int32_t start = ColorAt(Draw(), 20, 12);
    // From black to blue only the lowest byte changes, so the difference of two colours is a
    // difference in blue. Dividing by 10 turns small deviations into 0, and the clamp leaves the
    // sign alone.
    const auto trend = [&](int x, int y) { return std::clamp((ColorAt(frame, x, y) - start) / 10, -1, 1); };
    EXPECT_EQ(std::pair(trend(75, 12), trend(20, 35)), signs[settings.gradientMode]);
  }
  // The loop has left gradientMode at 4, one past the known modes.
  EXPECT_EQ(DrawnBounds(Draw()), Bounds{}) << "An unknown mode gives no brush.";
}

TEST_F(TextOverlay, BackgroundFillsTheBoxOrTheFrameAndFadesWithTheText) {
  settings.backgroundTransparent = 0;
  EXPECT_EQ(BoundsOf(Draw(), kBlueColor), kWholeFrame);
  SetBox(500, 60);
  settings.textTransparency = 127;
  // The box would reach column 570 and is cut at the frame's 240. Without a box, as above, the
  // background covers the whole frame.
  EXPECT_EQ(DrawnBounds(Draw()), (Bounds{70, 50, 240, 110}));
  // Drawn from the cached rendering, which must fade like a fresh one: 128 parts of 255 blue over
  // grey give 0xBF in blue and 0x40 in the others.
  EXPECT_EQ(ColorAt(DrawAgain(), 200, 80), 0x4040BF);
  settings.textTransparency = 255;
  EXPECT_EQ(DrawnBounds(Draw()), Bounds{});
}

TEST_F(TextOverlay, WithoutLetteringBackgroundAndShapeStillShow) {
  SetBox(100, 60);
  SetShape(0);
  settings.backgroundTransparent = 0;
  std::wstring unknown = L"No Such Font";
  const TextSettings complete = settings;
  // Each entry leaves the text without lettering in its own way: no string, no font name, a font
  // that does not exist, sizes that cannot be used, and an unknown effect. The settings are
  // restored before each, so the faults do not add up.
  const std::function<void()> spoilers[] = {[&] { settings.text = nullptr; },
                                            [&] { settings.fontName = nullptr; },
                                            [&] { settings.fontName = unknown.data(); },
                                            [&] { settings.fontSize = -1; },
                                            [&] { settings.fontSize = 1'359'353'589; },
                                            [&] { settings.textEffect = 8; }};
  for (const auto& spoil : spoilers) {
    settings = complete;
    spoil();
    EXPECT_EQ(BoundsOf(Draw(), kRedColor), Bounds{});
    EXPECT_EQ(DrawnBounds(frame), (Bounds{70, 50, 170, 110}));
    // The shape's position counts from the box, so the rectangle begins at 74, 56 and this pixel
    // lies 2 inside its corner. An ellipse of the same size leaves that corner to the background,
    // as the check after the loop shows.
    EXPECT_EQ(ColorAt(frame, 76, 58), 0xFEFE00);
  }
  SetShape(1);
  EXPECT_EQ(ColorAt(Draw(), 76, 58), 0x0000FE);
  EXPECT_NEAR(BoundsOf(frame, kYellow).Width(), 30, 2);
  SetShape(2);
  EXPECT_EQ(BoundsOf(Draw(), kYellow), Bounds{});
}

TEST_F(TextOverlay, RendersATextOnceAndAClockOnceForEachString) {
  const Bounds first = BoundsOf(Draw(), kRedColor);
  settings.textColor = Stored(kGreenColor);
  // The new colour must not show: without Invalidate the old rendering is used again.
  EXPECT_EQ(BoundsOf(DrawAgain(), kRedColor), first);

  // Another format stands in for another time; the cache is told of neither.
  std::wstring format = L"yyyy";
  settings.dateTimeMode = 1;
  settings.dateTimeFormat = format.data();
  EXPECT_NEAR(BoundsOf(DrawAgain(), kGreenColor).Width(), 86, 8);
  settings.textColor = Stored(kBlueColor);
  // The clock's string is formed at each draw but is still the same year, so the green rendering
  // stays. The shorter format then changes the string, and the blue set meanwhile appears with it.
  EXPECT_EQ(BoundsOf(DrawAgain(), kBlueColor), Bounds{});
  format = L"yy";
  settings.dateTimeFormat = format.data();
  EXPECT_NEAR(BoundsOf(DrawAgain(), kBlueColor).Width(), 42, 6);
}

// Each of these positions once overflowed the stack or an index inside Wine's GDI+.
TEST_F(TextOverlay, CurvesAndTextFarFromTheOriginDoNoHarm) {
  SetText(L"Quick brown fox 0123 @&%");
  settings.fontSize = 12;
  SetShape(1);
  // Even the nearest position keeps the halo's miniature off the frame: a fifth of 1917 and 1054
  // is about 383 and 210, beyond 240 x 180. So nothing may be drawn for any effect.
  const std::pair<int32_t, int32_t> positions[] = {{1917, 1054},    {3214, 1778},    {20, 100'000},
                                                   {20, INT32_MAX}, {20, INT32_MIN}, {INT32_MIN, 20}};
  for (const auto& [x, y] : positions) {
    settings.textX = settings.shapeX = x;
    settings.textY = settings.shapeY = y;
    for (settings.textEffect = 0; settings.textEffect <= 7; ++settings.textEffect) {
      EXPECT_EQ(DrawnBounds(Draw()), Bounds{}) << x << ", " << y << ", effect " << settings.textEffect;
    }
  }
}

TEST_F(TextOverlay, AHugeBoxShowsWhatLiesOnTheFrame) {
  settings.textX = settings.textY = -20;  // Hides the halo's miniature, but not its copy.
  for (settings.textEffect = 0; settings.textEffect <= 7; ++settings.textEffect) {
    SetBox(170, 130);
    Draw();
    const auto fitting = frame.samples();
    SetBox(INT32_MAX, INT32_MAX);
    Draw();
    // Both boxes begin at the same place and have room for the text on one line, so the size of
    // the box must not change a single sample.
    EXPECT_TRUE(frame.samples() == fitting) << "effect " << settings.textEffect;
  }

  settings.textEffect = settings.backgroundTransparent = 0;
  SetShape(0);
  // Also where the box sticks out farther to the left than above.
  for (const auto& [left, above] : {std::pair{300, 300}, {1'000'000, 1'000'000}, {1'000'000, 150}}) {
    settings.textX = -left;
    settings.textY = -above;
    // The shape counts from the box, so adding what the box sticks out brings it back to 4, 6 on
    // the frame, however far away the box begins.
    settings.shapeX = left + 4;
    settings.shapeY = above + 6;
    EXPECT_EQ(BoundsOf(Draw(), kYellow), (Bounds{4, 6, 34, 26}));
    EXPECT_EQ(BoundsOf(frame, kBlueColor), kWholeFrame);
  }
}

// The limit of 2^25 pixels is a square of 5,792.
TEST_F(TextOverlay, ATurnedCanvasOrAnEllipseBeyondTheLimitIsLeftOut) {
  SetShape(1);
  // Together with textX at 70 this puts the ellipse's centre near column 65, so its top edge
  // crosses the frame. The sizes lie on either side of the limit: 5790 squared is 33,524,100, 5795
  // squared is 33,582,025, and 2^25 is 33,554,432.
  settings.shapeX = -2900;
  settings.shapeWidth = settings.shapeHeight = 5790;
  EXPECT_NE(BoundsOf(Draw(), kYellow), Bounds{});
  settings.shapeWidth = settings.shapeHeight = 5795;
  EXPECT_EQ(BoundsOf(Draw(), kYellow), Bounds{});
  EXPECT_NE(BoundsOf(frame, kRedColor), Bounds{});
  settings.shapeKind = 0;
  EXPECT_NE(BoundsOf(Draw(), kYellow), Bounds{}) << "A rectangle costs no more than its canvas.";

  settings.shapeEnabled = 0;
  settings.flip = 4;  // Takes the way of a turned text, and leaves it where it is.
  settings.textEffect = 2;
  EXPECT_NE(DrawnBounds(Draw()), Bounds{});
  // The shadow's distance enlarges the canvas of a turned text past the limit, and then the text
  // is left out together with its shadow.
  settings.effectSize2 = 6000;
  EXPECT_EQ(DrawnBounds(Draw()), Bounds{});
  SetBox(6000, 6000);
  EXPECT_EQ(DrawnBounds(Draw()), Bounds{});
  settings.shapeEnabled = 1;  // Under a turned text the box is drawn whole, or not at all.
  EXPECT_EQ(DrawnBounds(Draw()), Bounds{});
}

TEST_F(TextOverlay, LetteringBeyondTheLimitIsLeftOut) {
  struct Case {
    const char* what;
    std::wstring part;
    int times;
    int32_t fontSize, effect;
    PxSize box;
    bool drawn;
    const wchar_t* font = L"Liberation Sans";
  };
  // Pairs of cases separate the limits: one line of 100,000 characters is drawn but 140,000 are
  // too many, and 500 lines pass where 6000 do not. A box does not rescue text that is too long or
  // too tall, except where wrapping leaves little of it to render.
  const Case cases[] = {
      {"a block that overflows a buffer of Wine's", L"W", 100, 4096, 0, {}, false},
      {"the same in a low box", L"W", 100, 4096, 1, {1'000'000, 1}, false},
      {"a block just too large", L"W", 33, 1000, 0, {}, false},
      {"a long line", L"W", 100'000, 10, 0, {}, true},
      {"a longer one of which a box takes little", L"W ", 50'000, 40, 1, {200, 100}, true},
      {"too many characters", L"W", 140'000, 10, 0, {}, false},
      {"too many to outline", L"W", 17'000, 10, 5, {}, false},
      {"marks that take no room",
       L"W" + std::wstring(3000, L'\u0301'),
       1,
       1000,
       0,
       {},
       false,
       L"DejaVu Sans"},
      {"many lines", L"W\n", 500, 10, 0, {}, true},
      {"too many lines", L"W\n", 6000, 10, 0, {}, false},
      {"the same in a box", L"W\n", 6000, 10, 1, {200, 100}, false},
      {"too many wrapped lines", L"W", 9000, 10, 1, {16, 1'000'000}, false},
  };
  settings.backgroundTransparent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetText(c.part, c.times);
    SetBox(c.box.width, c.box.height);
    settings.fontName = const_cast<BSTR>(c.font);
    settings.fontSize = c.fontSize;
    settings.textEffect = c.effect;
    // So that even a huge first character crosses the frame.
    settings.textX = c.box.width ? 0 : -c.fontSize / 3;
    settings.textY = c.box.width ? 0 : -c.fontSize / 2;
    EXPECT_EQ(BoundsOf(Draw(), kRedColor) != Bounds{}, c.drawn);
    // The background must appear in every case, so a refused lettering does not take the rest of
    // the overlay with it.
    EXPECT_NE(BoundsOf(frame, kBlueColor), Bounds{});
  }
}

TEST_F(TextOverlay, AnOutlineCostsOnlyWhatCanShowAndBeyondTheLimitIsLeftOut) {
  settings.textEffect = 6;
  SetText(L"@", 10);
  Draw();
  const Bytes shortLine = frame.samples();
  SetText(L"@", 3000);
  Draw();
  // Ten characters already run past the right edge, so the other 2,990 must change nothing, and
  // must not count against the limit either.
  EXPECT_TRUE(frame.samples() == shortLine);

  // Now the pen reaches the frame from a hundred characters. The filling is still affordable.
  for (const int32_t penWidth : {400, -400}) {
    settings.effectSize2 = penWidth;
    EXPECT_EQ(BoundsOf(Draw(), kBlueColor), Bounds{});
    EXPECT_NE(BoundsOf(frame, kRedColor), Bounds{});
  }

  SetText(L"@");
  // With one character the pen's width alone decides, and 5790 and 5795 again lie on either side
  // of the square of 5,792.
  settings.effectSize2 = 5790;
  EXPECT_NE(BoundsOf(Draw(), kBlueColor), Bounds{});
  settings.effectSize2 = 5795;
  EXPECT_EQ(BoundsOf(Draw(), kBlueColor), Bounds{});
}

TEST_F(TextOverlay, DrawsNothingWithoutACanvasOrMemory) {
  settings.backgroundTransparent = 0;
  for (const int32_t height : {0, -1, INT32_MIN}) {
    SetBox(50, height);
    EXPECT_EQ(DrawnBounds(Draw()), Bounds{});
  }
  SetBox(0, 0);
  for (const int failing : {0, 1}) {  // The canvas and the rendering.
    // The number chooses which request fails, counted from 0. The draw after it succeeds without
    // Invalidate, so a failure must not be remembered as a finished rendering. Clearing the cache
    // makes the next round ask for both blocks again.
    const px::test::AllocationWatch watch(failing);
    EXPECT_EQ(DrawnBounds(Draw()), Bounds{});
    EXPECT_EQ(DrawnBounds(DrawAgain()), kWholeFrame);
    cache.Clear();
  }
}

TEST_F(TextOverlay, LaterTextsUseTheMemoryOfTheFirstAndShowNoTraceOfIt) {
  const px::test::AllocationWatch watch;
  Draw();
  const Bytes fresh = frame.samples();
  const int requests = watch.requests();
  const TextSettings first = settings;

  settings.backgroundTransparent = 0;
  // Fills the shared canvas with background over the whole frame. If the smaller box, or the first
  // text drawn again, were rendered without wiping it, the remains would show in the two checks
  // that follow.
  Draw();
  SetBox(100, 60);
  EXPECT_EQ(DrawnBounds(Draw()), (Bounds{70, 50, 170, 110}));
  settings = first;
  Draw();
  EXPECT_TRUE(frame.samples() == fresh);
  // Larger than the first text needed would mean another request, so the count also shows that the
  // first draw already took enough memory for a canvas as large as the frame.
  EXPECT_EQ(watch.requests(), requests);

  // An oversized canvas is not kept, so it is asked for each time.
  SetBox(2000, 2000);
  settings.textX = settings.textY = -1000;
  Draw();
  Draw();
  EXPECT_EQ(watch.requests(), requests + 2);
  cache.Clear();
}

}  // namespace
}  // namespace lumaveil::test
