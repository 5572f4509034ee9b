// The editor's routing: what the plain controls' changes write to the effect
// (and in which kind of write), and how stored values come back into the
// controls through the mirror.
#include <gtest/gtest.h>

#include <vector>

#include "tests/editor/core/EditorHarness.h"
#include "tests/editor/core/EditorTestAccess.h"
#include "tests/editor/plot/CPlotTestAccess.h"

namespace {

class EditorRouting : public EditorHarness {
 protected:
  // The window open in channel mode c, with every band of both sets on as a
  // peaking band and Solo off.
  void openIn(int32_t c) {
    hostSets(kParamChannel, channelValue(c));
    hostSets(kParamSolo, soloValue(0));
    for (int b = 0; b < 8; ++b) {
      hostSets(kParamBandType + b, typeValue(3));
      hostSets(kParamBandType + 8 + b, typeValue(3));
    }
    openEditor();
    events().clear();
  }

  // A type switch reports a new kind, as its lamp or column does.
  void switchReports(int band, int32_t type) {
    CMySwitch* s = inspect(editor).getTypeSwitch(band);
    s->setValue(typeValue(type));
    editor->valueChanged(s);
  }

  // An automated write inside an edit of its own index, as each row reset
  // writes its values.
  static void addBracketedWrite(std::vector<EditorEvent>& events, int32_t index, float value) {
    events.insert(events.end(), {Begin(index), Set(index, value), Automate(index, value), End(index)});
  }

  // A left click in the middle of a control, through the frame.
  void click(CView* view) {
    const CRect& r = view->getViewSize();
    CPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    editor->getMyFrame()->platformOnMouseDown(p, CButtonState(kLButton));
    editor->getMyFrame()->platformOnMouseUp(p, CButtonState(kLButton));
  }
};

TEST_F(EditorRouting, TheButtonsWriteTheirParametersAsAutomatedChanges) {
  openIn(kChannelLink);
  CMyOnOffButton* power = inspect(editor).getPowerButton();
  power->setValue(kOff);
  editor->valueChanged(power);
  EXPECT_EVENTS(events(), {Set(0, kOff), Automate(0, kOff)});
  EXPECT_FALSE(inspect(inspect(editor).getPlot()).getPower());
}

TEST_F(EditorRouting, APowerClickIsOneAutomatedWriteInsideTheButtonsEdit) {
  hostSets(kParamPower, kOn);
  openIn(kChannelLink);
  click(inspect(editor).getPowerButton());
  EXPECT_EVENTS(events(), {Begin(0), Set(0, kOff), Automate(0, kOff), End(0)});
  EXPECT_FLOAT_EQ(inspect(editor).getPowerButton()->getValue(), kOff);
}

TEST_F(EditorRouting, TheHeaderCountsAsTheOutputParameter) {
  openIn(kChannelLink);
  CHeader* header = inspect(editor).getHeader();
  header->setValue(0.75f);
  editor->valueChanged(header);
  EXPECT_EVENTS(events(), {Set(5, 0.75f), Automate(5, 0.75f)});
  EXPECT_STREQ(header->getOutputText(), "+6.0");
  EXPECT_FLOAT_EQ(inspect(editor).getOutputKnob()->getValue(), 0.75f);
}

TEST_F(EditorRouting, MidSideReportedByAControlWritesNothing) {
  openIn(kChannelLink);
  CMyOnOffButton* kex = inspect(editor).getKexButton();
  kex->setTag(kParamMidSide);
  kex->setValue(kOn);
  editor->valueChanged(kex);
  EXPECT_TRUE(events().empty());
}

// ---- type switches and Solo ----

TEST_F(EditorRouting, WithSoloOffSwitchingTypesNeverWritesSolo) {
  for (int32_t c : {kChannelLeft, kChannelRight, kChannelLink}) {
    SCOPED_TRACE(c);
    openIn(c);
    switchReports(2, 10);
    switchReports(2, 3);
    for (const EditorEvent& e : events()) EXPECT_NE(e.index, kParamSolo);
    editor->close();
  }
}

TEST_F(EditorRouting, ATypeSwitchWritesTheDisplayedSetAndInLinkBoth) {
  struct Case {
    int32_t c;
    std::vector<EditorEvent> expected;
  };
  const Case cases[] = {
      {kChannelLeft, {Set(8, typeValue(5)), Automate(8, typeValue(5))}},
      {kChannelRight, {Set(16, typeValue(5)), Automate(16, typeValue(5))}},
      {kChannelLink, {Set(8, typeValue(5)), Automate(8, typeValue(5)), Set(16, typeValue(5)), Automate(16, typeValue(5))}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    openIn(k.c);
    switchReports(2, 5);
    EXPECT_EVENTS(events(), k.expected);
    EXPECT_EQ(inspect(editor).getHeader()->getBand(), 2);
    EXPECT_STREQ(inspect(editor).getHeader()->getTypeText(), "HiCut 12dB/oct");
    editor->close();
  }
}

TEST_F(EditorRouting, WithABandSoloedSwitchingAnotherOnAddsItToTheSoloSet) {
  openIn(kChannelLeft);
  hostSets(kParamBandType + 5, typeValue(10));
  hostSets(kParamSolo, soloValue(1 << 3));
  events().clear();
  switchReports(5, 3);
  EXPECT_EVENTS(events(), {Set(11, typeValue(3)), Automate(11, typeValue(3)), Set(79, soloValue((1 << 3) | (1 << 5)))});
  EXPECT_EQ(inspect(editor).getSoloist()->getMask(), (1 << 3) | (1 << 5));
}

TEST_F(EditorRouting, ASoloedBandOnInTheOtherSetStaysSoloedAndTheMaskIsWrittenAgain) {
  openIn(kChannelLeft);
  hostSets(kParamSolo, soloValue(1 << 3));
  events().clear();
  switchReports(3, 10);
  EXPECT_EVENTS(events(), {Set(9, typeValue(10)), Automate(9, typeValue(10)), Set(79, soloValue(1 << 3))});
}

TEST_F(EditorRouting, ASoloedBandOffInBothSetsLeavesTheSoloSet) {
  struct Case {
    int32_t c;
    int32_t otherTypeIndex;  // the set the switch does not write
  };
  for (const Case& k : {Case{kChannelLeft, 17}, Case{kChannelRight, 9}}) {
    SCOPED_TRACE(k.c);
    openIn(k.c);
    hostSets(k.otherTypeIndex, typeValue(10));
    hostSets(kParamSolo, soloValue((1 << 3) | (1 << 6)));
    events().clear();
    switchReports(3, 10);
    const int32_t written = k.c == kChannelRight ? 17 : 9;
    EXPECT_EVENTS(events(), {Set(written, typeValue(10)), Automate(written, typeValue(10)), Set(79, soloValue(1 << 6))});
    editor->close();
  }
}

TEST_F(EditorRouting, InLinkSwitchingASoloedBandOffTakesItOutOfTheSoloSet) {
  openIn(kChannelLink);
  hostSets(kParamSolo, soloValue((1 << 3) | (1 << 6)));
  events().clear();
  switchReports(3, 10);
  EXPECT_EVENTS(events(), {Set(9, typeValue(10)), Automate(9, typeValue(10)), Set(17, typeValue(10)),
                           Automate(17, typeValue(10)), Set(79, soloValue(1 << 6))});
}

// ---- the row resets ----

TEST_F(EditorRouting, TheTypeRowResetInLinkSwitchesOffBothSetsAndClearsSolo) {
  openIn(kChannelLink);
  // Band 1 is already off in the first set (as a low shelf), band 6 in the
  // second (as a high cut).
  hostSets(kParamBandType + 1, typeValue(9));
  hostSets(kParamBandType + 8 + 6, typeValue(13));
  hostSets(kParamSolo, soloValue(0x05));
  events().clear();
  click(inspect(editor).getResetArea(0));
  std::vector<EditorEvent> expected = {Set(79, 0.0f)};
  for (int b = 0; b < 8; ++b) {
    const float first = b == 1 ? typeValue(9) : typeValue(10);
    const float second = b == 6 ? typeValue(13) : typeValue(10);
    addBracketedWrite(expected, 6 + b, first);
    addBracketedWrite(expected, 14 + b, second);
  }
  // The reset area's own edit bracket (tag 95) is no parameter of the host:
  // each value comes inside an edit of its own index.
  EXPECT_EVENTS(events(), expected);
  EXPECT_EQ(inspect(editor).getSoloist()->getMask(), 0);
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getSoloMask(), 0);
  EXPECT_FLOAT_EQ(plugin->getParameter(kParamSolo), 0.0f);
  for (int b = 0; b < 8; ++b) EXPECT_FALSE(inspect(inspect(editor).getPlot()).isBandEnabled(b));
}

TEST_F(EditorRouting, TheFrequencyResetWritesTheDisplayedSetsInOrder) {
  const float hz[8] = {0.132647f, 0.23299f, 0.365637f, 0.46598f, 0.566323f, 0.666667f, 0.899657f, 0.958354f};
  struct Case {
    int32_t c;
    std::vector<int32_t> firstIndices;
  };
  for (const Case& k : {Case{kChannelLeft, {22}}, Case{kChannelRight, {30}}, Case{kChannelLink, {22, 30}}}) {
    SCOPED_TRACE(k.c);
    openIn(k.c);
    click(inspect(editor).getResetArea(1));
    std::vector<EditorEvent> expected;
    for (int32_t first : k.firstIndices) {
      for (int b = 0; b < 8; ++b) addBracketedWrite(expected, first + b, hz[b]);
    }
    EXPECT_EVENTS(events(), expected);
    editor->close();
  }
}

TEST_F(EditorRouting, TheGainAndQResetsWriteTheCentreBandByBand) {
  openIn(kChannelLink);
  click(inspect(editor).getResetArea(2));
  click(inspect(editor).getResetArea(3));
  std::vector<EditorEvent> expected;
  for (int32_t first : {54, 38}) {
    for (int b = 0; b < 8; ++b) {
      addBracketedWrite(expected, first + b, 0.5f);
      addBracketedWrite(expected, first + 8 + b, 0.5f);
    }
  }
  EXPECT_EVENTS(events(), expected);
}

// ---- the mirror ----

TEST_F(EditorRouting, WhileRightIsDisplayedAFirstSetValueMovesNoKnobAndNoNode) {
  openIn(kChannelRight);
  hostSets(kParamBandFreq + 8 + 2, 0.4f);
  CPlot* plot = inspect(editor).getPlot();
  plot->setDirty(false);
  hostSets(kParamBandFreq + 2, 0.9f);
  EXPECT_TRUE(plot->isDirty());
  EXPECT_FLOAT_EQ(inspect(plot).getBandFrequency(2), 0.4f);
  EXPECT_FLOAT_EQ(inspect(editor).getFreqKnob(2)->getValue(), 0.4f);
  // The second set's own change moves both.
  hostSets(kParamBandFreq + 8 + 2, 0.3f);
  EXPECT_FLOAT_EQ(inspect(plot).getBandFrequency(2), 0.3f);
  EXPECT_FLOAT_EQ(inspect(editor).getFreqKnob(2)->getValue(), 0.3f);
}

TEST_F(EditorRouting, TypeChangesOfTheSecondSetShowInLinkButItsValuesDoNot) {
  openIn(kChannelLink);
  hostSets(kParamBandType + 8 + 4, typeValue(2));
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getBandType(4), 2);
  EXPECT_EQ(inspect(editor).getGainKnob(4)->getFilterType(), 2);
  const float gain = inspect(editor).getGainKnob(4)->getValue();
  hostSets(kParamBandGain + 8 + 4, 0.95f);
  EXPECT_FLOAT_EQ(inspect(editor).getGainKnob(4)->getValue(), gain);
}

TEST_F(EditorRouting, AChannelModeChangeRetargetsEveryBandControl) {
  hostSets(kParamChannel, channelValue(kChannelLeft));
  for (int b = 0; b < 8; ++b) {
    hostSets(kParamBandType + b, typeValue(3));
    hostSets(kParamBandType + 8 + b, typeValue((b + 2) % 14));
    hostSets(kParamBandFreq + 8 + b, 0.05f * b + 0.1f);
    hostSets(kParamBandGain + 8 + b, 0.04f * b + 0.2f);
    hostSets(kParamBandQ + 8 + b, 0.03f * b + 0.3f);
  }
  openEditor();
  hostSets(kParamChannel, channelValue(kChannelRight));
  CPlot* plot = inspect(editor).getPlot();
  for (int b = 0; b < 8; ++b) {
    SCOPED_TRACE(b);
    const int32_t type = (b + 2) % 14;
    EXPECT_FLOAT_EQ(inspect(editor).getFreqKnob(b)->getValue(), 0.05f * b + 0.1f);
    EXPECT_FLOAT_EQ(inspect(editor).getGainKnob(b)->getValue(), 0.04f * b + 0.2f);
    EXPECT_FLOAT_EQ(inspect(editor).getQKnob(b)->getValue(), 0.03f * b + 0.3f);
    for (CMyEditKnob* knob : {inspect(editor).getFreqKnob(b), inspect(editor).getGainKnob(b), inspect(editor).getQKnob(b)}) {
      EXPECT_EQ(knob->getFilterType(), type);
      EXPECT_EQ(knob->getEditChannels(), 2);
    }
    EXPECT_FLOAT_EQ(inspect(editor).getTypeSwitch(b)->getValue(), typeValue(type));
    EXPECT_EQ(inspect(editor).getTypeSwitch(b)->getEditChannels(), 2);
    EXPECT_FLOAT_EQ(inspect(plot).getBandFrequency(b), 0.05f * b + 0.1f);
    EXPECT_FLOAT_EQ(inspect(plot).getBandGain(b), 0.04f * b + 0.2f);
    EXPECT_FLOAT_EQ(inspect(plot).getBandQ(b), 0.03f * b + 0.3f);
    EXPECT_EQ(inspect(plot).getBandType(b), type);
    EXPECT_EQ(inspect(plot).isBandEnabled(b), type < 7);
  }
  EXPECT_EQ(inspect(plot).getEditChannels(), 2);
  EXPECT_EQ(inspect(editor).getJog()->getChannelMode(), 2);
  EXPECT_EQ(inspect(editor).getHeader()->getChannelMode(), 2);
}

TEST_F(EditorRouting, TheMirrorFollowsTheAnalyserSettingsAndTheJogsFlags) {
  openIn(kChannelLink);
  CPlot* plot = inspect(editor).getPlot();
  hostSets(kParamSpan, kOn);
  hostSets(kParamSpanColor, centre(0, 16));
  hostSets(kParamSpanSpeed, centre(3, 16));
  hostSets(kParamSpanMode, centre(1, 16));
  hostSets(kParamSpanHold, centre(2, 16));
  hostSets(kParamSpanResp, centre(2, 16));
  hostSets(kParamSpanDrive, 0.5f);
  hostSets(kParamSpanWidth, centre(1, 16));
  hostSets(kParamSpanFilter, centre(0, 16));
  hostSets(kParamListen, centre(1, 3));
  hostSets(kParamMidSide, kOn);
  EXPECT_TRUE(inspect(plot).isAnalyzerOn());
  EXPECT_TRUE(inspect(editor).getJog()->getAnalyzerOn());
  EXPECT_EQ(inspect(plot).getColorIndex(), 0);
  EXPECT_EQ(inspect(plot).getSpeed(), 3);
  EXPECT_EQ(inspect(plot).getMode(), 1);
  EXPECT_EQ(inspect(plot).getHoldTime(), 1000);
  EXPECT_EQ(inspect(plot).getResponse(), 2);
  EXPECT_FLOAT_EQ(inspect(plot).getDrive(), 6.0f);
  EXPECT_EQ(inspect(plot).getBarWidth(), 1);
  EXPECT_EQ(inspect(plot).getFilter(), 0);
  EXPECT_EQ(inspect(editor).getJog()->getListenMode(), 1);
  EXPECT_TRUE(inspect(editor).getJog()->getMidSide());
  EXPECT_TRUE(inspect(editor).getHeader()->getMidSide());
}

TEST_F(EditorRouting, AutoZoomSwitchedOnZoomsAndRestartsTheGlide) {
  switchAllBandsOff();
  hostSets(kParamPlotRange, 0.3f);
  openEditor();
  hostSets(kParamAutoZoom, kOn);
  EXPECT_FLOAT_EQ(plugin->getParameter(kParamPlotRange), 1.0f);
  EXPECT_EQ(inspect(editor).getZoomTimer(), 0u);
  EXPECT_TRUE(inspect(inspect(editor).getPlot()).getAutoZoom());
  // The plot keeps showing the old range until idle glides.
  EXPECT_FLOAT_EQ(inspect(inspect(editor).getPlot()).getPlotRange(), 0.3f);
}

TEST_F(EditorRouting, WithAutoZoomOffHostChangesOfPlotRangeMoveTheJogAndThePlot) {
  hostSets(kParamPlotRange, 0.5f);
  openIn(kChannelLink);
  hostSets(kParamPlotRange, 0.25f);
  EXPECT_FLOAT_EQ(inspect(editor).getJog()->getValue(), 0.25f);
  EXPECT_FLOAT_EQ(inspect(inspect(editor).getPlot()).getPlotRange(), 0.25f);
  // The displayed range is idle's; the mirror does not touch it.
  EXPECT_NE(inspect(editor).getDisplayedRange(), 0.25f);
}

TEST_F(EditorRouting, RefreshPlotRangeAndMonoReachTheJogAndThePlot) {
  openIn(kChannelLink);
  hostSets(kParamAutoZoom, kOn);
  hostSets(kParamPlotRange, 0.125f);
  editor->refreshPlotRange();
  EXPECT_FLOAT_EQ(inspect(editor).getDisplayedRange(), 0.125f);
  EXPECT_FLOAT_EQ(inspect(inspect(editor).getPlot()).getPlotRange(), 0.125f);
  EXPECT_FLOAT_EQ(inspect(editor).getJog()->getValue(), 0.125f);

  VstSpeakerArrangement one{};
  one.numChannels = 1;
  plugin->setSpeakerArrangement(&one, &one);
  EXPECT_TRUE(inspect(editor).getJog()->getMono());
  VstSpeakerArrangement two{};
  two.numChannels = 2;
  plugin->setSpeakerArrangement(&one, &two);
  EXPECT_FALSE(inspect(editor).getJog()->getMono());
}

TEST_F(EditorRouting, WhileClosedTheMirrorAndRefreshTouchNothing) {
  hostSets(kParamAutoZoom, kOn);
  events().clear();
  hostSets(kParamPlotRange, 0.4f);
  editor->refreshPlotRange();
  editor->setMono(1);
  EXPECT_FLOAT_EQ(inspect(editor).getDisplayedRange(), 0.4f);
  EXPECT_TRUE(inspect(editor).isMono());
  // Switching AutoZoom on while closed runs no auto-zoom from the editor.
  hostSets(kParamAutoZoom, kOff);
  hostSets(kParamPlotRange, 0.4f);
  plugin->setParameter(kParamAutoZoom, kOn);
  EXPECT_FLOAT_EQ(plugin->getParameter(kParamPlotRange), 0.4f);
}

}  // namespace
