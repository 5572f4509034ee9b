// The jog in an offscreen frame of the editor's size with a recording editor:
// which ring button or the disc a point is on (against the ring geometry
// worked out here from its radii and slopes), what a press on each does, the
// zoom drag and wheel, the analyser-sector hover, the listen blink, and the
// pictures it is drawn from, placed piece by piece.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "editor/controls/CJog.h"
#include "platform/gui/core/CBitmap.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"
#include "tests/editor/controls/KnobTestSupport.h"

namespace {

// Both placements are 129 by 122 pixels; the second sits 7 pixels lower.
const CRect kVantaJog(580, 30, 709, 152);
const CRect kQuiloJog(580, 37, 709, 159);
// The ring's centre in the frame: (645, 89) in Vanta.
constexpr CCoord kCx = 645;
// This is the Vanta rect's left + 65 and top + 59, the centre that expectedZone uses.
constexpr CCoord kCy = 89;

// Picture resource ids, in the order the jog's constructor takes them.
constexpr int32_t kFace = 129, kLeftRing = 130, kRightRing = 131, kSpanBadge = 132, kMatrixBadge = 133,
                  kHandleStrip = 134, kMonoBadge = 162;

// The zone of a point by the ring's geometry: centre (left + 65, top + 59);
// squared distance, slope and quadrant in whole pixels (truncated), the slope
// in single precision.
JogZone expectedZone(const CRect& jog, CCoord x, CCoord y, bool mono) {
  // The reference the jog is checked against. For (-40, -30): d = 2500 lies in the band
  // 2116..3721, both signs are negative and the slope is 0.75, so the point is LEFT.
  const double dx = x - (jog.left + 65), dy = y - (jog.top + 59);
  const long long d = static_cast<long long>(dx * dx + dy * dy);
  // Truncating toward zero makes (40, -30.5) behave as (40, -30).
  const long long e = static_cast<long long>(dx), f = static_cast<long long>(dy);
  // Stored as a float, so that it is single precision also on x87.
  volatile float slope = e == 0 ? HUGE_VALF : std::fabs(static_cast<float>(f) / static_cast<float>(e));
  const double r = slope;
  // The ring band is 46 to 61 pixels, both ends included. Inside it the tests run in order, and a
  // slope between the ranges, such as 2.0 or 2.5, falls through to none. Mono drops every button
  // but SPAN.
  if (d >= 46 * 46 && d <= 61 * 61) {
    if (e < 0 && f < 0 && r > 0.33 && r < 1.8 && !mono) return JogZone::Left;
    if (e > 0 && f < 0 && r > 0.33 && r < 1.8 && !mono) return JogZone::Right;
    if (e < 0 && f > 0 && r > 0.42 && r < 2.3) return JogZone::Span;
    if (e > 0 && f > 0 && r > 0.42 && r < 2.3 && !mono) return JogZone::Matrix;
    if (f < 0 && r > 2.5 && !mono) return JogZone::Link;
    return JogZone::None;
  }
  // Outside the band, the disc reaches 40 pixels, so 41 to 45 is an empty gap.
  return d <= 40 * 40 ? JogZone::Disc : JogZone::None;
}

// Only used to make failure messages readable; "?" covers a value outside the enum.
const char* zoneName(JogZone z) {
  switch (z) {
    case JogZone::None: return "none";
    case JogZone::Left: return "LEFT";
    case JogZone::Right: return "RIGHT";
    case JogZone::Span: return "SPAN";
    case JogZone::Matrix: return "MATRIX";
    case JogZone::Link: return "LINK";
    case JogZone::Disc: return "disc";
  }
  return "?";
}

// Points of each zone, relative to the centre.
const CPoint kLeft(kCx - 40, kCy - 30);
const CPoint kRight(kCx + 40, kCy - 30);
const CPoint kLink(kCx, kCy - 50);
const CPoint kSpan(kCx - 35, kCy + 35);
const CPoint kMatrix(kCx + 36, kCy + 35);
const CPoint kDisc(kCx, kCy);
// d = 1600 + 400 = 2000, past the disc's 1600 but short of the ring's 2116.
const CPoint kGap(kCx - 40, kCy - 20);  // between the disc and the ring

class JogTest : public ::testing::Test {
 protected:
  // Passing false leaves the fifth picture null, to test drawing with a picture missing.
  CJog* addJog(const CRect& rect = kVantaJog, bool withMatrixBadge = true) {
    CBitmap* bitmaps[7] = {new CBitmap(kFace),        new CBitmap(kLeftRing),
                           new CBitmap(kRightRing),   new CBitmap(kSpanBadge),
                           withMatrixBadge ? new CBitmap(kMatrixBadge) : nullptr,
                           new CBitmap(kHandleStrip), new CBitmap(kMonoBadge)};
    CJog* jog = new CJog(rect, bitmaps[0], bitmaps[1], bitmaps[2], bitmaps[3], bitmaps[4], bitmaps[5], bitmaps[6],
                         CPoint(0, 0), &f.editor);
    // Each picture is handed to the jog first; the test then drops its own reference, skipping the
    // null entry.
    for (CBitmap* b : bitmaps) {
      if (b != nullptr) b->forget();
    }
    return f.add(jog);
  }
  // Clears the log, then presses and releases at p with the given buttons. The press result is
  // kept in lastResult, and only the listed entries are returned. The expectations below show that
  // a name also covers longer names such as toggleAnalyzer and plotRangeChanged.
  Log pressAt(const CPoint& p, int32_t buttons = kLButton) {
    f.editor.log.clear();
    lastResult = f.press(p.x, p.y, buttons);
    f.release(p.x, p.y, buttons);
    return only(f.editor.log, {"setChannelMode", "setListenMode", "toggle", "show", "plot", "beginEdit", "endEdit"});
  }

  EditorTestFrame f;
  // Starts at a value no press returns, so a press that never reached the jog stands out.
  CMouseEventResult lastResult = kMouseEventNotImplemented;
};

}  // namespace

// ---- zones ----

TEST_F(JogTest, TheZonesFollowTheRingGeometryEverywhereOnTheJog) {
  CJog* jog = addJog();
  // Every pixel of the jog plus a 5 pixel margin is compared with expectedZone, once with mono off
  // and once with it on.
  for (bool mono : {false, true}) {
    jog->setMono(mono);
    int counts[7] = {};
    for (CCoord y = kVantaJog.top - 5; y < kVantaJog.bottom + 5; y += 1) {
      for (CCoord x = kVantaJog.left - 5; x < kVantaJog.right + 5; x += 1) {
        const JogZone want = expectedZone(kVantaJog, x, y, mono);
        ASSERT_EQ(jog->zoneAt(CPoint(x, y)), want) << x << ", " << y << " should be " << zoneName(want);
        // Counts are indexed by the enum value; slot 0 is none and is skipped below.
        ++counts[static_cast<int>(want)];
      }
    }
    // Every zone is really met (none of them is empty by mistake).
    for (int z = 1; z < 7; ++z) {
      // In mono only SPAN and the disc can be met; every other button must count zero.
      const bool reachable = !mono || z == static_cast<int>(JogZone::Span) || z == static_cast<int>(JogZone::Disc);
      EXPECT_EQ(counts[z] > 0, reachable) << zoneName(static_cast<JogZone>(z)) << " mono " << mono;
    }
  }
}

TEST_F(JogTest, TheRingsEdgeCasesLieWhereTheirDistancesAndSlopesSay) {
  struct Case {
    CCoord dx, dy;
    JogZone zone;
  };
  const Case cases[] = {
      {-40, -20, JogZone::None},   // d = 2000: between the disc and the ring
      {-40, -30, JogZone::Left},   // d = 2500, r = 0.75
      {0, -50, JogZone::Link},     // straight up: infinite slope
      {-35, 35, JogZone::Span},    // d = 2450, r = 1.0
      {36, 35, JogZone::Matrix},   // d = 2521, r = 0.97
      {-20, -50, JogZone::None},   // r = 2.5: neither LINK nor LEFT
      {0, -40, JogZone::Disc},     // d = 1600
      {0, -41, JogZone::None},     // d = 1681
      {0, -46, JogZone::Link},     // d = 2116, the ring's inner edge
      {0, -61, JogZone::Link},     // d = 3721, its outer edge
      {0, -62, JogZone::None},
      {50, 0, JogZone::None},      // on the horizontal: no quadrant
      {0, 50, JogZone::None},      // straight down
      {-10, -50, JogZone::Link},   // r = 5
      {-25, -45, JogZone::Left},   // r = 1.8 in single precision, just below 1.8
      {40, -30.5, JogZone::Right}, // truncated to (40, -30)
      {-50, 21, JogZone::None},    // r = 0.42 in single precision, just below 0.42
      {-50, 22, JogZone::Span},
  };
  CJog* jog = addJog();
  for (const Case& c : cases) {
    EXPECT_EQ(zoneName(jog->zoneAt(CPoint(kCx + c.dx, kCy + c.dy))), std::string(zoneName(c.zone)))
        << c.dx << ", " << c.dy;
  }
}

// ---- ring presses ----

TEST_F(JogTest, APlainClickOnLeftOrRightSelectsThatSetAndEndsListening) {
  CJog* jog = addJog();
  // Mode 2 is the second set; a plain click on LEFT asks for mode 1 but leaves the jog's own mode
  // unchanged.
  jog->setChannelMode(2);
  EXPECT_EQ(pressAt(kLeft), (Log{"setChannelMode 1"}));
  // A ring click wants no drag, so moves and the release are not sent to the jog.
  EXPECT_EQ(lastResult, kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(jog->getChannelMode(), 2);  // follows only when the editor mirrors it
  jog->setListenMode(1);
  // Listening, whichever set it is on, is ended before the click's set is selected.
  EXPECT_EQ(pressAt(kRight), (Log{"setListenMode 0", "setChannelMode 2"}));
  EXPECT_EQ(jog->getListenMode(), 0);
  jog->setListenMode(2);
  EXPECT_EQ(pressAt(kRight), (Log{"setListenMode 0", "setChannelMode 2"}));
}

TEST_F(JogTest, ARightOrAltClickListensToThatSetOrEndsListeningToIt) {
  CJog* jog = addJog();
  jog->setListenMode(2);
  // While listening to set 2, a right click on LEFT ends that, listens to set 1 and selects it.
  // The blink turns on at once, and a second right click on the same set ends listening.
  EXPECT_EQ(pressAt(kLeft, kRButton), (Log{"setListenMode 0", "setListenMode 1", "setChannelMode 1"}));
  EXPECT_EQ(jog->getListenMode(), 1);
  EXPECT_EQ(jog->getBlinkOn(), 1);
  EXPECT_EQ(pressAt(kLeft, kRButton), (Log{"setListenMode 0", "setChannelMode 1"}));
  EXPECT_EQ(jog->getListenMode(), 0);
  // Alt with the left button acts as the right button.
  EXPECT_EQ(pressAt(kRight, kLButton | kAlt), (Log{"setListenMode 2", "setChannelMode 2"}));
  EXPECT_EQ(jog->getListenMode(), 2);
}

TEST_F(JogTest, WhileLinkedLeftAndRightLeaveTheChannelModeAlone) {
  CJog* jog = addJog();
  // Mode 3 is both sets, linked; plain clicks then select nothing and a right click only listens.
  jog->setChannelMode(3);
  EXPECT_EQ(pressAt(kLeft), Log{});
  EXPECT_EQ(pressAt(kRight, kRButton), (Log{"setListenMode 2"}));
}

TEST_F(JogTest, LinkTogglesBetweenLinkedAndTheFirstSet) {
  CJog* jog = addJog();
  jog->setChannelMode(2);
  // LINK links from either single set and unlinks to set 1.
  EXPECT_EQ(pressAt(kLink), (Log{"setChannelMode 3"}));
  jog->setChannelMode(3);
  EXPECT_EQ(pressAt(kLink), (Log{"setChannelMode 1"}));
}

TEST_F(JogTest, SpanSwitchesTheAnalyserOrWithTheRightButtonShowsItsSettings) {
  CJog* jog = addJog();
  // Unlike the channel mode, the analyser and mid/side flags change on the jog itself. A right
  // click on SPAN only shows the settings and leaves the analyser on.
  EXPECT_EQ(pressAt(kSpan), (Log{"toggleAnalyzer"}));
  EXPECT_TRUE(jog->getAnalyzerOn());
  EXPECT_EQ(pressAt(kSpan, kRButton), (Log{"showPlotSettings"}));
  EXPECT_TRUE(jog->getAnalyzerOn());
  EXPECT_EQ(pressAt(kMatrix), (Log{"toggleMidSide"}));
  EXPECT_TRUE(jog->getMidSide());
}

TEST_F(JogTest, WithAMonoConnectionOnlySpanAnswersOnTheRing) {
  CJog* jog = addJog();
  jog->setMono(true);
  // The gap is included, so it stays silent too.
  for (const CPoint& p : {kLeft, kRight, kLink, kMatrix, kGap}) {
    EXPECT_EQ(pressAt(p), Log{}) << p.x << ", " << p.y;
    EXPECT_EQ(pressAt(p, kRButton), Log{}) << p.x << ", " << p.y;
  }
  EXPECT_EQ(pressAt(kSpan), (Log{"toggleAnalyzer"}));
}

TEST_F(JogTest, APressWithoutLeftOrRightButtonIsNotTheJogs) {
  CJog* jog = addJog();
  CPoint p = kLeft;
  // The middle button alone is not handled and logs nothing.
  EXPECT_EQ(jog->onMouseDown(p, CButtonState(kMButton)), kMouseEventNotHandled);
  EXPECT_TRUE(f.editor.log.empty());
}

TEST_F(JogTest, AControlClickAnywhereSetsTheDefaultRangeWhenItChanges) {
  CJog* jog = addJog();
  // A control click anywhere resets the range to 0.5. At 0.5 it changes nothing, so the second
  // click logs nothing.
  jog->setValue(0.8f);
  f.paint();
  EXPECT_EQ(pressAt(kLeft, kLButton | kControl), (Log{"plotRangeChanged"}));
  EXPECT_EQ(lastResult, kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(jog->getValue(), 0.5f);
  f.paint();
  EXPECT_EQ(pressAt(kDisc, kLButton | kControl), Log{});
}

// ---- zoom ----

TEST_F(JogTest, ALeftDragOnTheDiscZoomsInsideOneEditOfTheRange) {
  CJog* jog = addJog();
  jog->setValue(0.5f);
  f.editor.log.clear();
  EXPECT_EQ(f.press(kDisc.x, kDisc.y), kMouseEventHandled);
  // 30 pixels up add 0.1, so 300 pixels span the full range.
  f.move(kDisc.x, kDisc.y - 30);  // 300 pixels for the full range
  EXPECT_NEAR(jog->getValue(), 0.6, 1e-6);
  // The move on which Shift appears still uses the 300 pixel scale: 15 pixels right add 0.05, so
  // rightward counts like upward. From then on 150 pixels add only 0.1.
  f.move(kDisc.x + 15, kDisc.y - 30, kLButton | kShift);  // rebased: 1500 pixels from here
  EXPECT_NEAR(jog->getValue(), 0.65, 1e-6);
  f.move(kDisc.x + 165, kDisc.y - 30, kLButton | kShift);
  EXPECT_NEAR(jog->getValue(), 0.75, 1e-6);
  // A move to the same point changes nothing and reports nothing, hence three range reports in one
  // begin/end pair.
  f.move(kDisc.x + 165, kDisc.y - 30, kLButton | kShift);
  f.release(kDisc.x + 165, kDisc.y - 30);
  EXPECT_EQ(only(f.editor.log, {"beginEdit", "endEdit", "plotRangeChanged"}),
            (Log{"beginEdit 70", "plotRangeChanged", "plotRangeChanged", "plotRangeChanged", "endEdit 70"}));
}

TEST_F(JogTest, ASecondButtonDuringAZoomDragStartsNothingOnTheRingEither) {
  CJog* jog = addJog();
  jog->setValue(0.5f);
  f.editor.log.clear();
  f.press(kDisc.x, kDisc.y);
  f.move(kDisc.x, kDisc.y - 30);
  // A right press on LEFT would listen to the first set and select it.
  EXPECT_EQ(f.press(kLeft.x, kLeft.y, kRButton), kMouseEventHandled);
  f.move(kDisc.x, kDisc.y - 60);
  f.release(kDisc.x, kDisc.y - 60, kRButton);
  f.release(kDisc.x, kDisc.y - 60);
  EXPECT_EQ(only(f.editor.log, {"beginEdit", "endEdit", "plotRangeChanged", "setListenMode", "setChannelMode"}),
            (Log{"beginEdit 70", "plotRangeChanged", "plotRangeChanged", "endEdit 70"}));
}

TEST_F(JogTest, ARightPressOnTheDiscIsNotHandledAndAnnouncesNothing) {
  addJog();
  // Only the left button zooms on the disc.
  EXPECT_EQ(pressAt(kDisc, kRButton), Log{});
  EXPECT_EQ(lastResult, kMouseEventNotHandled);
}

TEST_F(JogTest, InTheLowerPlacementAClickAtTheVantaCentreIsOnTheDisc) {
  CJog* jog = addJog(kQuiloJog);
  // The Quilo centre is (645, 96), so the Vanta centre is 7 pixels above it, on the disc. A point
  // 50 pixels above is LINK.
  EXPECT_EQ(jog->zoneAt(CPoint(645, 89)), JogZone::Disc);
  EXPECT_EQ(jog->zoneAt(CPoint(645, 96 - 50)), JogZone::Link);
  // A click on the disc without moving still opens and closes the edit, with no range change.
  EXPECT_EQ(pressAt(CPoint(645, 89)), (Log{"beginEdit 70", "endEdit 70"}));
}

TEST_F(JogTest, TheWheelZoomsByAHundredthOrAThousandthWithoutAnEditBracket) {
  CJog* jog = addJog();
  jog->setValue(0.5f);
  f.paint();
  // One notch up adds 0.01; with Shift a notch is 0.001, so -2 gives 0.508. The wheel works over
  // SPAN as well as the disc, and it reports changes without begin/end.
  EXPECT_TRUE(f.wheel(kDisc.x, kDisc.y, 1));
  EXPECT_NEAR(jog->getValue(), 0.51, 1e-6);
  EXPECT_TRUE(f.wheel(kSpan.x, kSpan.y, -2, kShift));
  EXPECT_NEAR(jog->getValue(), 0.508, 1e-6);
  EXPECT_EQ(f.editor.log, (Log{"plotRangeChanged", "plotRangeChanged"}));
  jog->setValue(1.0f);
  f.paint();
  f.editor.log.clear();
  // At 1.0 a notch up is clamped, so the value stays and nothing is reported.
  EXPECT_TRUE(f.wheel(kDisc.x, kDisc.y, 1));
  EXPECT_EQ(jog->getValue(), 1.0f);
  EXPECT_TRUE(f.editor.log.empty());
}

// ---- hover ----

TEST_F(JogTest, WithTheAnalyserOnThePointerOverSpanIsReported) {
  CJog* jog = addJog();
  jog->setAnalyzerOn(true);
  f.move(kSpan.x, kSpan.y, 0);  // enters on SPAN
  f.move(kDisc.x, kDisc.y, 0);
  f.move(kSpan.x + 1, kSpan.y, 0);
  f.move(400, 20, 0);  // leaves
  // Four moves give five reports: two on entering over SPAN, 0 on the disc, 1 back on SPAN and 0
  // on leaving.
  EXPECT_EQ(f.editor.log, (Log{"setAnalyzerHover 1", "setAnalyzerHover 1", "setAnalyzerHover 0", "setAnalyzerHover 1",
                               "setAnalyzerHover 0"}));
  // A move over SPAN with a button held says nothing.
  f.editor.log.clear();
  CPoint p = kSpan;
  jog->onMouseMoved(p, CButtonState(kLButton));
  EXPECT_TRUE(f.editor.log.empty());
}

TEST_F(JogTest, WithTheAnalyserOffOnlyEnteringOnSpanAndLeavingAreReported) {
  addJog();
  f.move(kSpan.x, kSpan.y, 0);
  f.move(kDisc.x, kDisc.y, 0);
  f.move(400, 20, 0);
  f.move(kDisc.x, kDisc.y, 0);
  f.move(400, 20, 0);
  // With the analyser off, the move to the disc says nothing, and entering over the disc says
  // nothing. Each leaving still reports 0.
  EXPECT_EQ(f.editor.log, (Log{"setAnalyzerHover 1", "setAnalyzerHover 0", "setAnalyzerHover 0"}));
}

// ---- blink ----

TEST_F(JogTest, TheListenBlinkFlipsEvery500MillisecondsAlsoWhenTheTickCountWraps) {
  CJog* jog = addJog();
  f.paint();
  // Below 500 ms nothing flips and the jog stays clean; at 500 it flips and is marked dirty.
  jog->blinkTick(499);
  EXPECT_EQ(jog->getBlinkOn(), 0);
  EXPECT_FALSE(jog->isDirty());
  jog->blinkTick(500);
  EXPECT_EQ(jog->getBlinkOn(), 1);
  EXPECT_TRUE(jog->isDirty());
  // Time counts from the last flip at 500, so 999 is too early and 1000 flips back.
  jog->blinkTick(999);
  EXPECT_EQ(jog->getBlinkOn(), 1);
  jog->blinkTick(1000);
  EXPECT_EQ(jog->getBlinkOn(), 0);
  jog->blinkTick(INT_MAX - 100);
  EXPECT_EQ(jog->getBlinkOn(), 1);
  // Wrapping subtraction gives 401 ms from INT_MAX - 100; at 501 it flips.
  jog->blinkTick(INT_MIN + 300);  // 401 ms later
  EXPECT_EQ(jog->getBlinkOn(), 1);
  jog->blinkTick(INT_MIN + 400);  // 501 ms later
  EXPECT_EQ(jog->getBlinkOn(), 0);
}

// ---- drawing ----

namespace {

// One drawing configuration, set on a fresh jog and rebuilt by ExpectedJog.
struct JogState {
  const char* name;
  float value;
  int32_t channelMode;
  bool midSide;
  bool analyzer;
  bool mono;
  int32_t listenMode;
  bool blink;
};

// The jog as its pictures make it: face, handle cell, LEFT and RIGHT buttons
// from their strips, then the badges, each over what lies below.
class ExpectedJog {
 public:
  explicit ExpectedJog(const JogState& s) : s(s) {
    face = loadResource(kFace);
    left = loadResource(kLeftRing);
    right = loadResource(kRightRing);
    span = loadResource(kSpanBadge);
    matrix = loadResource(kMatrixBadge);
    handle = loadResource(kHandleStrip);
    mono = loadResource(kMonoBadge);
  }

  // The strip row of a ring button (set 1 LEFT, 2 RIGHT).
  int32_t row(int32_t set) const {
    // Strip rows are 37 pixels apart: off and on at 0 and 37, the same with mid/side at 74 and
    // 111, blinking at 148 or 185, and mono at 222. For example, mid/side with mode 3 gives 74 +
    // 37 = 111 for either set.
    if (s.mono) return 222;
    if (s.listenMode == set && s.blink) return s.midSide ? 185 : 148;
    return (s.midSide ? 74 : 0) + ((s.channelMode & set) != 0 ? 37 : 0);
  }

  uint32_t operator()(int32_t x, int32_t y) const {
    // Offsets inside the Vanta placement, whose top left is (580, 30).
    const int32_t jx = x - 580, jy = y - 30;
    uint32_t p = drawnOverBackground(face, jx, jy, x, y);
    // A value of 0.5 gives index 50, and 0.845 gives 85. A value of 1.0 gives 101, which is
    // clamped to 100.
    const int32_t index = std::min(static_cast<int32_t>(101 * s.value), 100);
    const int32_t hx = handleX(index), hy = handleY(index);
    // The handle strip stacks 27 by 27 cells, one per index, so a cell starts at row 27 * index.
    if (jx >= hx && jx < hx + 27 && jy >= hy && jy < hy + 27) p = over(p, handle, jx - hx, jy - hy + 27 * index);
    // LEFT is the top left 38 by 37 pixels; RIGHT starts at x 91 and runs to the jog's right edge.
    if (jx < 38 && jy < 37) p = over(p, left, jx, jy + row(1));
    if (jx >= 91 && jy < 37) p = over(p, right, jx - 91, jy + row(2));
    // The SPAN badge sits at (2, 85) when the analyser is on. The mid/side badge sits at (91, 85)
    // and is hidden in mono. The mono badge covers 48 by 21 pixels at (41, 0).
    if (s.analyzer && jx >= 2 && jx < 40 && jy >= 85) p = over(p, span, jx - 2, jy - 85);
    if (s.midSide && !s.mono && jx >= 91 && jy >= 85) p = over(p, matrix, jx - 91, jy - 85);
    if (s.mono && jx >= 41 && jx < 89 && jy < 21) p = over(p, mono, jx - 41, jy);
    return p;
  }

  // Only indices used by the states are listed; -1000 puts any other off the jog, and the test
  // asserts the index is listed.
  static int32_t handleX(int32_t index) {
    // The track's published points: both ends, the top and a few between.
    switch (index) {
      case 0: return 35;
      case 13: return 29;
      case 14: return 28;
      case 50: return 51;
      case 51: return 53;
      case 85: return 74;
      case 86: return 74;
      case 100: return 68;
    }
    return -1000;
  }
  static int32_t handleY(int32_t index) {
    switch (index) {
      case 0: return 64;
      case 13: return 52;
      case 14: return 50;
      case 50: return 25;
      case 51: return 25;
      case 85: return 49;
      case 86: return 51;
      case 100: return 64;
    }
    return -1000;
  }

 private:
  static uint32_t over(uint32_t below, const PixelImage& picture, int32_t sx, int32_t sy) {
    // Source-over at full opacity puts the picture's pixel over what lies below.
    return blendSourceOver(below, picture.at(sx, sy), 255);
  }

  JogState s;
  PixelImage face, left, right, span, matrix, handle, mono;
};

}  // namespace

TEST_F(JogTest, IsDrawnFromItsPicturesPlacedForEachState) {
  const JogState states[] = {
      {"first set, handle at the top", 0.5f, 1, false, false, false, 0, false},
      {"second set, handle at the right end", 1.0f, 2, false, false, false, 0, false},
      {"handle at the left end", 0.0f, 1, false, false, false, 0, false},
      {"linked with mid/side", 0.13f, 3, true, false, false, 0, false},
      {"listening to the first set, blink on, mid/side", 0.14f, 1, true, false, false, 1, true},
      {"listening to the second set, blink on", 0.845f, 2, false, false, false, 2, true},
      {"listening to the first set, blink off", 0.855f, 1, false, false, false, 1, false},
      {"analyser on", 0.51f, 1, false, true, false, 0, false},
      {"mono with mid/side and analyser", 0.5f, 1, true, true, true, 1, true},
  };
  for (const JogState& s : states) {
    // Each state gets a fresh jog, which is removed again at the end of the loop.
    CJog* jog = addJog();
    jog->setValue(s.value);
    jog->setChannelMode(s.channelMode);
    jog->setMidSide(s.midSide);
    jog->setAnalyzerOn(s.analyzer);
    jog->setMono(s.mono);
    jog->setListenMode(s.listenMode);
    // On a fresh jog 1000 ms is past the 500 ms interval, so one tick turns the blink on.
    if (s.blink) jog->blinkTick(1000);
    ASSERT_EQ(jog->getBlinkOn(), s.blink ? 1 : 0);
    const ExpectedJog expected(s);
    ASSERT_GE(ExpectedJog::handleX(std::min(static_cast<int32_t>(101 * s.value), 100)), 0) << s.name;
    // Painting must match the expected pixels across the whole jog and leave it clean.
    EXPECT_TRUE(regionMatches(f.paint(), kVantaJog, expected)) << s.name;
    EXPECT_FALSE(jog->isDirty());
    f.frame->removeView(jog);
  }
}

TEST_F(JogTest, DrawsNothingWhileAPictureIsMissing) {
  addJog(kVantaJog, false);
  // With one picture null nothing is drawn, not even the face.
  EXPECT_TRUE(regionMatches(f.paint(), kVantaJog, backgroundPixel));
}

TEST_F(JogTest, AValueOutsideTheRangeShowsTheHandleAtTheNearestEnd) {
  struct Case {
    float value;
    float shownAs;
  };
  // Values past either end draw like that end, and NaN draws like 0.
  const Case cases[] = {{1.7f, 1.0f}, {-3.0f, 0.0f}, {std::nanf(""), 0.0f}};
  CJog* jog = addJog();
  for (const Case& c : cases) {
    // The reference image is painted at the in-range value, then compared with the image painted
    // at the out-of-range one.
    jog->setValue(c.shownAs);
    const PixelImage expected = f.paint();
    jog->setValue(c.value);
    const PixelImage& image = f.paint();
    EXPECT_TRUE(regionMatches(image, kVantaJog, [&](int32_t x, int32_t y) { return expected.at(x, y); })) << c.value;
  }
}
