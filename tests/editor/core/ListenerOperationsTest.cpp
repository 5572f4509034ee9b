// The control interface as the controls use it: which band values a band's
// type takes, the kinds of write each operation makes (recorded as the host
// and the effect see them), and the controls that follow.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/editor/core/EditorHarness.h"
#include "tests/editor/core/EditorTestAccess.h"
#include "tests/editor/plot/CPlotTestAccess.h"

namespace {

// Fixture whose helpers write parameters through the host before the editor opens, so the editor
// starts from a known channel mode, solo mask and band types.
class ListenerOperations : public EditorHarness {
 protected:
  // Solo is zeroed so no band starts soloed. The event log is cleared after opening so each test
  // sees only the writes of the operation it calls.
  void openIn(int32_t c) {
    hostSets(kParamChannel, channelValue(c));
    hostSets(kParamSolo, soloValue(0));
    openEditor();
    events().clear();
  }
  // Band b's type in both sets.
  void setType(int b, int32_t first, int32_t second) {
    // The second set's entry for a band sits eight indices after the first set's.
    hostSets(kParamBandType + b, typeValue(first));
    hostSets(kParamBandType + 8 + b, typeValue(second));
  }
};

// ---- band values ----

enum class Value { Freq, Gain, Q };

// One expectation: which value is edited, the band type it is edited under, and whether the editor
// should take the edit.
struct AcceptCase {
  Value which;
  int32_t type;
  bool accepted;
};

// Builds 42 cases, one per value for each of the 14 types. Types below 7 count as on; any value is
// refused for the seven types from 7 up. Frequency is taken by every on type, gain only by types 2
// to 4. Q is taken by every on type except 0 and 5. For example, Q of type 5 is refused unless the
// edition is Dorra.
std::vector<AcceptCase> acceptanceTable() {
  // The edition is read when the table is built, so the expectations match the edition under test.
  const bool dorra = currentEditorEdition() == EditorEdition::Dorra;
  std::vector<AcceptCase> cases;
  for (int32_t t = 0; t < 14; ++t) {
    const bool on = t < 7;
    cases.push_back({Value::Freq, t, on});
    cases.push_back({Value::Gain, t, t == 2 || t == 3 || t == 4});
    // The 12 dB/oct cuts take no Q, except in the oversampled edition.
    cases.push_back({Value::Q, t, on && (dorra || (t != 0 && t != 5))});
  }
  return cases;
}

// Runs the same test once per acceptance case.
class BandValueAcceptance : public ListenerOperations, public ::testing::WithParamInterface<AcceptCase> {};

// Band 5 is edited in Left mode with the second set fixed to type 3, so only the first set's type
// decides acceptance.
TEST_P(BandValueAcceptance, AKnobsValueIsTakenOnlyByTheTypesThatUseIt) {
  const AcceptCase& c = GetParam();
  const int b = 5;
  hostSets(kParamChannel, channelValue(kChannelLeft));
  setType(b, c.type, 3);
  const int32_t first = c.which == Value::Freq ? kParamBandFreq : c.which == Value::Gain ? kParamBandGain : kParamBandQ;
  // The stored 0.4 differs from the dragged 0.9, so a refusal shows as the knob, the parameter and
  // the plot returning to 0.4.
  hostSets(first + b, 0.4f);
  openIn(kChannelLeft);
  CMyEditKnob* knob = c.which == Value::Freq   ? inspect(editor).getFreqKnob(b)
                      : c.which == Value::Gain ? inspect(editor).getGainKnob(b)
                                               : inspect(editor).getQKnob(b);
  // A drag has moved the knob to 0.9; it reports.
  knob->setValue(0.9f);
  // The knob is passed as the sender, as a knob reporting its own drag would be.
  switch (c.which) {
    case Value::Freq:
      editor->setBandFrequency(knob, b, 0.9f);
      break;
    case Value::Gain:
      editor->setBandGain(knob, b, 0.9f);
      break;
    case Value::Q:
      editor->setBandQ(knob, b, 0.9f);
      break;
  }
  CPlot* plot = inspect(editor).getPlot();
  // The plot must show the same value the parameter holds, whether the edit was taken or not.
  const float shown = c.which == Value::Freq ? inspect(plot).getBandFrequency(b)
                      : c.which == Value::Gain ? inspect(plot).getBandGain(b)
                                               : inspect(plot).getBandQ(b);
  if (c.accepted) {
    // In Left mode only the first set is written: one automated write of the edited parameter.
    EXPECT_EVENTS(events(), {Automate(first + b, 0.9f)});
    EXPECT_FLOAT_EQ(plugin->getParameter(first + b), 0.9f);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.9f);
    EXPECT_FLOAT_EQ(shown, 0.9f);
    // An accepted edit also selects the edited band in the header.
    EXPECT_EQ(inspect(editor).getHeader()->getBand(), b);
  } else {
    // Refused: nothing written, the knob snaps back to the stored value.
    EXPECT_TRUE(events().empty());
    EXPECT_FLOAT_EQ(plugin->getParameter(first + b), 0.4f);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.4f);
    EXPECT_FLOAT_EQ(shown, 0.4f);
  }
}

// Gives each case a readable name such as QOfType5; the name array follows the order of the Value
// enum.
std::string acceptCaseName(const ::testing::TestParamInfo<AcceptCase>& info) {
  static const char* const kNames[] = {"Freq", "Gain", "Q"};
  return std::string(kNames[static_cast<int>(info.param.which)]) + "OfType" + std::to_string(info.param.type);
}

INSTANTIATE_TEST_SUITE_P(EveryType, BandValueAcceptance, ::testing::ValuesIn(acceptanceTable()), acceptCaseName);

// Type 0 takes no gain, so the drag is refused even in Link mode, and the knob returns to the
// stored 0.5.
TEST_F(ListenerOperations, ADragOnTheLowCutsGainKnobSnapsBackAndWritesNothing) {
  setType(1, 0, 0);
  hostSets(kParamBandGain + 1, 0.5f);
  openIn(kChannelLink);
  CMyEditKnob* knob = inspect(editor).getGainKnob(1);
  knob->setValue(0.8f);
  editor->setBandGain(knob, 1, 0.8f);
  EXPECT_TRUE(events().empty());
  EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
}

// A null sender is a drag that did not come from the knob. In Link mode both sets are written,
// giving two automated writes eight indices apart. The knob, the plot node and the header text all
// follow the new value.
TEST_F(ListenerOperations, ANodeDragMovesTheBandsKnobAndReportsEachEditedSet) {
  setType(6, 3, 3);
  openIn(kChannelLink);
  editor->setBandGain(nullptr, 6, 0.625f);
  EXPECT_EVENTS(events(), {Automate(60, 0.625f), Automate(68, 0.625f)});
  EXPECT_FLOAT_EQ(inspect(editor).getGainKnob(6)->getValue(), 0.625f);
  EXPECT_FLOAT_EQ(inspect(inspect(editor).getPlot()).getBandGain(6), 0.625f);
  EXPECT_STREQ(inspect(editor).getHeader()->getGainText(), "6.00");
}

// In Right mode the second set's type decides and only the second set is written.
TEST_F(ListenerOperations, InRightTheBandValuesOfTheSecondSetAreEditedAndChecked) {
  // First set off, second on: the second set's type decides.
  setType(0, 10, 2);
  openIn(kChannelRight);
  editor->setBandGain(nullptr, 0, 0.3f);
  EXPECT_EVENTS(events(), {Automate(62, 0.3f)});
  events().clear();
  // The types are changed while the editor is open. The next edit is refused because the second
  // set is now off, even though the first set is on.
  setType(0, 3, 10);
  editor->setBandFrequency(nullptr, 0, 0.3f);
  EXPECT_TRUE(events().empty());
}

// All four band operations ignore -1, 8 and 100, so nothing at all is written.
TEST_F(ListenerOperations, BandsOutsideZeroToSevenAreRefused) {
  openIn(kChannelLink);
  for (int32_t band : {-1, 8, 100}) {
    editor->setBandFrequency(nullptr, band, 0.5f);
    editor->setBandGain(nullptr, band, 0.5f);
    editor->setBandQ(nullptr, band, 0.5f);
    editor->activateBand(band);
  }
  EXPECT_TRUE(events().empty());
}

// ---- plot range ----

TEST_F(ListenerOperations, TheJogAndThePlotFollowEachOthersZoom) {
  // The sender decides which control is the source. From the jog, the plot follows; from the plot,
  // the jog follows. Each way gives one plain write with no edit bracket or automation, and the
  // displayed range is updated.
  openIn(kChannelLink);
  CJog* jog = inspect(editor).getJog();
  jog->setValue(0.3f);
  editor->plotRangeChanged(jog);
  EXPECT_EVENTS(events(), {Set(70, 0.3f)});
  EXPECT_FLOAT_EQ(inspect(inspect(editor).getPlot()).getPlotRange(), 0.3f);
  EXPECT_FLOAT_EQ(inspect(editor).getDisplayedRange(), 0.3f);

  events().clear();
  inspect(editor).getPlot()->setPlotRange(0.35f);
  editor->plotRangeChanged(inspect(editor).getPlot());
  EXPECT_EVENTS(events(), {Set(70, 0.35f)});
  EXPECT_FLOAT_EQ(jog->getValue(), 0.35f);
  EXPECT_FLOAT_EQ(inspect(editor).getDisplayedRange(), 0.35f);
}

// ---- channel mode and solo ----

TEST_F(ListenerOperations, LinkCopiesTheSetAndDropsSoloedBandsOffInBothSets) {
  // Every band is type 3 in both sets except band 6, which is off in both. Band 2's frequency
  // differs in the first set, so the copy onto the second set can be seen.
  hostSets(kParamChannel, channelValue(kChannelLeft));
  for (int b = 0; b < 8; ++b) setType(b, 3, 3);
  setType(6, 10, 10);
  hostSets(kParamBandFreq + 2, 0.7f);
  openIn(kChannelLeft);
  // The solo mask is set after opening because the fixture's open step zeroes it.
  hostSets(kParamSolo, soloValue((1 << 2) | (1 << 6)));
  events().clear();
  editor->setChannelMode(kChannelLink);
  // The solo mask is written first, without band 6, which is off in both sets. The channel mode
  // follows in its own edit bracket, and neither write is automated.
  EXPECT_EVENTS(events(), {Set(79, soloValue(1 << 2)), Begin(71), Set(71, channelValue(kChannelLink)), End(71)});
  // The first set was copied onto the second.
  EXPECT_FLOAT_EQ(plugin->getParameter(kParamBandFreq + 8 + 2), 0.7f);
  EXPECT_EQ(inspect(editor).getSoloist()->getMask(), 1 << 2);
  EXPECT_EQ(inspect(editor).getJog()->getChannelMode(), kChannelLink);
}

// Even when no soloed band is dropped, switching to Link writes the solo mask before the mode.
TEST_F(ListenerOperations, LinkWritesTheSoloMaskBackEvenUnchanged) {
  for (int b = 0; b < 8; ++b) setType(b, 3, 3);
  openIn(kChannelRight);
  hostSets(kParamSolo, soloValue(1 << 4));
  events().clear();
  editor->setChannelMode(kChannelLink);
  EXPECT_EVENTS(events(), {Set(79, soloValue(1 << 4)), Begin(71), Set(71, channelValue(kChannelLink)), End(71)});
}

// Left and Right are written without touching the solo mask. The values 0 and 4 produce no writes.
TEST_F(ListenerOperations, LeftAndRightAreWrittenInAnEditBracketAlone) {
  openIn(kChannelLink);
  hostSets(kParamSolo, soloValue(1 << 4));
  events().clear();
  editor->setChannelMode(kChannelRight);
  editor->setChannelMode(kChannelLeft);
  editor->setChannelMode(0);
  editor->setChannelMode(4);
  EXPECT_EVENTS(events(), {Begin(71), Set(71, channelValue(kChannelRight)), End(71), Begin(71),
                           Set(71, channelValue(kChannelLeft)), End(71)});
}

// One solo request: which bands are off, the mask asked for, and the mask expected to remain.
struct SoloCase {
  const char* name;
  int32_t offInBoth;  // bands off in both sets
  int32_t offInFirst; // bands off in the first set only
  // The mask passed to the editor.
  int32_t mask;
  // The mask the editor is expected to write and show.
  int32_t kept;
};

class SoloMask : public ListenerOperations, public ::testing::WithParamInterface<SoloCase> {};

// A band may be soloed if either set has it on. For example, OffBandsDropped turns bands 1 and 4
// off in both sets, so the requested mask 0xFF is kept as 0xED. Bits above the eighth band are
// dropped, so 0x1FF becomes 0xFF.
TEST_P(SoloMask, OnlyBandsActiveInEitherSetCanBeSoloed) {
  const SoloCase& c = GetParam();
  for (int b = 0; b < 8; ++b) {
    const bool both = (c.offInBoth >> b) & 1;
    const bool first = (c.offInFirst >> b) & 1;
    // Types 10 and 12 lie in the off range and types 3 and 5 in the on range. A band off in the
    // first set only is therefore still on in the second.
    setType(b, both || first ? 10 : 3, both ? 12 : 5);
  }
  openIn(kChannelLink);
  editor->setSoloMask(c.mask);
  const float v = soloValue(c.kept);
  // Unlike the write made on a switch to Link, a solo request is automated inside an edit bracket.
  EXPECT_EVENTS(events(), {Begin(79), Set(79, v), Automate(79, v), End(79)});
  EXPECT_EQ(inspect(editor).getSoloist()->getMask(), c.kept);
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getSoloMask(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoloMask,
                         ::testing::Values(SoloCase{"AllOn", 0x00, 0x00, 0xA5, 0xA5},
                                           SoloCase{"OffBandsDropped", 0x12, 0x00, 0xFF, 0xED},
                                           SoloCase{"OnInTheSecondSetCounts", 0x00, 0x0F, 0x0F, 0x0F},
                                           SoloCase{"EveryBandOff", 0xFF, 0x00, 0x3C, 0x00},
                                           SoloCase{"HigherBitsIgnored", 0x00, 0x00, 0x1FF, 0xFF}),
                         [](const ::testing::TestParamInfo<SoloCase>& info) { return std::string(info.param.name); });

// ---- switching bands on ----

struct ActivateCase {
  // The channel mode the editor is opened in.
  int32_t c;
  int32_t firstType;
  int32_t secondType;
  std::vector<EditorEvent> expected;
};

// Runs the press-on-a-knob test once per channel mode and pair of types.
class ActivateBand : public ListenerOperations, public ::testing::WithParamInterface<ActivateCase> {};

// Only the sets shown in the opened mode are written: the first in Left, the second in Right, both
// in Link.
TEST_P(ActivateBand, APressOnAKnobSwitchesItsBandOnInTheDisplayedSets) {
  const ActivateCase& c = GetParam();
  hostSets(kParamChannel, channelValue(c.c));
  setType(2, c.firstType, c.secondType);
  openIn(c.c);
  editor->activateBand(2);
  EXPECT_EVENTS(events(), c.expected);
}

// Every case that writes turns an off type t back into t − 7, for example 10 into 3 and 13 into 6.
// A band already on writes nothing. In the last case the first set is off but is not shown in
// Right mode, so it stays untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivateBand,
    ::testing::Values(
        ActivateCase{kChannelRight, 10, 9, {Begin(16), Set(16, typeValue(2)), Automate(16, typeValue(2)), End(16)}},
        ActivateCase{kChannelLink,
                     10,
                     13,
                     {Begin(8), Set(8, typeValue(3)), Automate(8, typeValue(3)), End(8), Begin(16),
                      Set(16, typeValue(6)), Automate(16, typeValue(6)), End(16)}},
        ActivateCase{kChannelLeft, 7, 10, {Begin(8), Set(8, typeValue(0)), Automate(8, typeValue(0)), End(8)}},
        ActivateCase{kChannelLink, 3, 3, {}}, ActivateCase{kChannelRight, 10, 4, {}}));

// ---- toggles and plain settings ----

TEST_F(ListenerOperations, MidSideAndTheAnalyserToggleAsAutomatedWritesInABracket) {
  // Both toggles start from off, so each toggle writes on, and the second analyser toggle writes
  // off again.
  hostSets(kParamMidSide, kOff);
  hostSets(kParamSpan, kOff);
  openIn(kChannelLink);
  // The hover is cleared first so the test can see that switching the analyser on sets it.
  editor->setAnalyzerHover(false);
  editor->toggleMidSide();
  editor->toggleAnalyzer();
  EXPECT_TRUE(inspect(editor).getAnalyzerHover());
  editor->toggleAnalyzer();
  // Each toggle is an automated write inside its own edit bracket.
  EXPECT_EVENTS(events(), {Begin(2), Set(2, kOn), Automate(2, kOn), End(2), Begin(72), Set(72, kOn),
                           Automate(72, kOn), End(72), Begin(72), Set(72, kOff), Automate(72, kOff), End(72)});
}

// Switching the analyser off leaves the hover as it was, false here.
TEST_F(ListenerOperations, SwitchingTheAnalyserOffLeavesTheHoverAlone) {
  hostSets(kParamSpan, kOn);
  openIn(kChannelLink);
  editor->setAnalyzerHover(false);
  editor->toggleAnalyzer();
  EXPECT_FALSE(inspect(editor).getAnalyzerHover());
}

// Each setting is one plain write with no bracket and no automation. The events come in call
// order, not in parameter order.
TEST_F(ListenerOperations, TheAnalyserSettingsArePlainWrites) {
  openIn(kChannelLink);
  editor->setAnalyzerColor(3);
  editor->setAnalyzerSpeed(4);
  editor->setAnalyzerMode(1);
  editor->setAnalyzerHold(5);
  editor->setAnalyzerResponse(2);
  editor->setAnalyzerWidth(2);
  editor->setAnalyzerFilter(0);
  editor->setAutoZoom(false);
  editor->setListenMode(2);
  // Choices are written through the harness's centre helper, with 16 steps for most settings and 3
  // for the listen mode.
  EXPECT_EVENTS(events(), {Set(74, centre(3, 16)), Set(75, centre(4, 16)), Set(76, centre(1, 16)),
                           Set(77, centre(5, 16)), Set(78, centre(2, 16)), Set(82, centre(2, 16)),
                           Set(83, centre(0, 16)), Set(80, kOff), Set(84, centre(2, 3))});
}

// The drive in dB handed to the editor and the normalized value expected to be written.
struct DriveCase {
  float db;
  float written;
};

class AnalyserDrive : public ListenerOperations, public ::testing::WithParamInterface<DriveCase> {};

// The written value is (dB + 12) / 36, so -12 gives 0, 0 gives 1/3, 6 gives 0.5 and 24 gives 1.
// The header and the plot show the dB value itself.
TEST_P(AnalyserDrive, TheDriveInDbIsWrittenAsItsShareOf36dBFromMinus12) {
  openIn(kChannelLink);
  editor->setAnalyzerDrive(GetParam().db);
  EXPECT_EVENTS(events(), {Set(81, GetParam().written)});
  EXPECT_FLOAT_EQ(inspect(editor).getHeader()->getDrive(), GetParam().db);
  EXPECT_EQ(inspect(editor).getHeader()->getDriveTime(), 0);
  EXPECT_NEAR(inspect(inspect(editor).getPlot()).getDrive(), GetParam().db, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Drives, AnalyserDrive,
                         ::testing::Values(DriveCase{-12.0f, 0.0f}, DriveCase{24.0f, 1.0f},
                                           DriveCase{0.0f, 1.0f / 3.0f}, DriveCase{6.0f, 0.5f}));

// The listen fields are stored straight into the effect's atomics and never pass through the host.
// A band of 8 or -2 is ignored, while -1 is taken.
TEST_F(ListenerOperations, TheListenFieldsAreTheEffectsAndRefuseOtherBands) {
  openIn(kChannelLink);
  editor->setListenBand(3);
  EXPECT_EQ(plugin->listenBand.load(), 3);
  editor->setListenWidth(0.25f);
  editor->setListenGain(0.75f);
  EXPECT_DOUBLE_EQ(plugin->listenWidth.load(), 0.25);
  EXPECT_DOUBLE_EQ(plugin->listenGain.load(), 0.75);
  editor->setListenBand(8);
  editor->setListenBand(-2);
  EXPECT_EQ(plugin->listenBand.load(), 3);
  editor->setListenBand(-1);
  EXPECT_EQ(plugin->listenBand.load(), -1);
  EXPECT_TRUE(events().empty());
}

// ---- hover ----

TEST_F(ListenerOperations, SelectingABandShowsItsDisplayedSetInTheHeader) {
  // In Right mode the header must show the second set's band 4. That set has type 2, which the
  // header names LowShelf, and it holds the frequency and gain written here.
  hostSets(kParamChannel, channelValue(kChannelRight));
  setType(4, 3, 2);
  hostSets(kParamBandFreq + 8 + 4, 0.5f);
  hostSets(kParamBandGain + 8 + 4, 0.625f);
  openIn(kChannelRight);
  editor->selectBand(4, true);
  CHeader* header = inspect(editor).getHeader();
  EXPECT_TRUE(header->getShowBandFields());
  EXPECT_EQ(header->getBand(), 4);
  EXPECT_STREQ(header->getTypeText(), "LowShelf");
  EXPECT_STREQ(header->getFrequencyText(), "632");
  EXPECT_STREQ(header->getGainText(), "6.00");
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getHoverBand(), 4);
  EXPECT_TRUE(inspect(editor).getTrackModifiers());

  // An out-of-range band is ignored, so the earlier selection stays.
  editor->selectBand(8, false);
  EXPECT_TRUE(header->getShowBandFields());
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getHoverBand(), 4);
  EXPECT_TRUE(inspect(editor).getTrackModifiers());

  // A band of -1 clears the selection: the band fields are hidden, the plot hover is -1 and
  // modifier tracking stops.
  editor->selectBand(-1, true);
  EXPECT_FALSE(header->getShowBandFields());
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getHoverBand(), -1);
  EXPECT_FALSE(inspect(editor).getTrackModifiers());
}

// ---- pages, meters, latency ----

TEST_F(ListenerOperations, TheInfoAreaAndTheJogPageThePlot) {
  // Cycling goes from the plot to the settings page and then to the about page. Showing the
  // settings page jumps there directly from the about page.
  openIn(kChannelLink);
  CPlot* plot = inspect(editor).getPlot();
  editor->cyclePlotPage();
  EXPECT_TRUE(inspect(plot).isSettingsPage());
  editor->cyclePlotPage();
  EXPECT_TRUE(inspect(plot).isAboutPage());
  editor->showPlotSettings();
  EXPECT_TRUE(inspect(plot).isSettingsPage());
  EXPECT_FALSE(inspect(plot).isAboutPage());
}

TEST_F(ListenerOperations, ThePeakLevelsComeFromTheEffectAndResetThere) {
  openIn(kChannelLink);
  // Starting at -1 shows that the call wrote both outputs.
  float first = -1.0f;
  float second = -1.0f;
  editor->getPeakLevels(&first, &second);
  EXPECT_GE(first, 0.0f);
  EXPECT_GE(second, 0.0f);
  editor->resetPeakLevels();
  editor->getPeakLevels(&first, &second);
  EXPECT_EQ(first, 0.0f);
  EXPECT_EQ(second, 0.0f);
  // A reset also sets the plot's hold level for the first meter to -100.
  EXPECT_FLOAT_EQ(inspect(inspect(editor).getPlot()).getHoldLevel(0), -100.0f);
}

TEST_F(ListenerOperations, TheLatencyTextIsTheEffectsOrErrorWithoutLatencyOperations) {
  char text[64];
  // The buffer is filled with 'x' so that text which was never written would fail the comparison.
  std::memset(text, 'x', sizeof text);
  editor->getLatencyText(text);
#if ZEFRA_EDITION_IS_DORRA
  EXPECT_STREQ(text, "error");
#else
  char expected[64];
  plugin->getLatencyText(expected);
  EXPECT_STREQ(text, expected);
  int32_t mode = -1;
  // getLatencyMode returns the same mode it writes through its pointer.
  int32_t answer = editor->getLatencyMode(&mode);
  EXPECT_EQ(answer, mode);
  editor->setLatencyMode(1);
  answer = editor->getLatencyMode(&mode);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(mode, 1);
#endif
}

}  // namespace
