// Where the editor's controls stand, per edition: one row per control in the
// order in which open() creates them and adds them to the frame (later ones
// lie above earlier ones), with its rectangle in frame pixels, its tag and
// its bitmap. The preset bar along the bottom edge is not listed: the preset
// system builds it.
//
// The three editions share one layout except that Quilo has no Resolution
// selector (and its jog and info area sit lower), and Dorra has neither the
// Resolution selector nor the LinPhase button (and its KEX button moves).
// A control an edition lacks has no row; its pointer in the editor stays null.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gui/core/CRect.h"

enum class EditorEdition { Vanta, Quilo, Dorra };

enum class ControlKind {
  Jog,
  FreqKnob,
  GainKnob,
  QKnob,
  OutputKnob,
  TypeSwitch,
  KexButton,
  Plot,
  Header,
  LinPhaseButton,
  PowerButton,
  Info,
  Resolution,
  ResetArea,
  Meter,
  Soloist,
};

// Bitmap numbers shared by several rows.
constexpr int32_t kBackgroundBitmap = 128;
constexpr int32_t kFontBitmap = 154;
constexpr int32_t kRedFontBitmap = 160;
// The jog's pictures: face, left and right ring strips, SPAN and MATRIX
// badges, handle strip, MONO badge.
constexpr int32_t kJogFaceBitmap = 129;
constexpr int32_t kJogLeftRingBitmap = 130;
constexpr int32_t kJogRightRingBitmap = 131;
constexpr int32_t kJogSpanBadgeBitmap = 132;
constexpr int32_t kJogMatrixBadgeBitmap = 133;
constexpr int32_t kJogHandleBitmap = 134;
constexpr int32_t kJogMonoBadgeBitmap = 162;

// Film strips: frames and the height of one frame.
constexpr int32_t kKnobFrames = 101;
constexpr int32_t kBandKnobFrameHeight = 36;
constexpr int32_t kOutputKnobFrameHeight = 54;
constexpr int32_t kSwitchFrames = 16;
constexpr int32_t kSwitchFrameHeight = 16;
constexpr CCoord kSwitchStripX = 11;
constexpr CCoord kSwitchStripY = 3;

// Knob kinds as the knobs know them.
constexpr int32_t kKnobKindFreq = 1;
constexpr int32_t kKnobKindGain = 2;
constexpr int32_t kKnobKindQ = 3;
constexpr int32_t kKnobKindOutput = 4;

// Tags of controls that report through the listener.
constexpr int32_t kTagNone = -1;
constexpr int32_t kResetTypesTag = 95;
constexpr int32_t kResetFrequenciesTag = 96;
constexpr int32_t kResetGainsTag = 97;
constexpr int32_t kResetQsTag = 98;

struct ControlPlacement {
  ControlKind kind;
  // Band 0..7 of the band rows, the meter's channel set 0..1, the reset
  // area's row 0..3; 0 otherwise.
  int index;
  CRect rect;
  // The parameter the control shows (first set for band controls), the reset
  // area's tag; kTagNone for controls without one.
  int32_t tag;
  // The control's picture (strip, face, background); 0 for none.
  int32_t bitmap;
};

struct EditorLayout {
  const ControlPlacement* rows;
  size_t count;

  // The row of a control, null when the edition has none.
  const ControlPlacement* find(ControlKind kind, int index = 0) const;
};

const EditorLayout& editorLayout(EditorEdition edition);

// The edition a plug-in library serves: defined beside the edition's editor
// factory (EditorFactory.cpp, compiled once per edition), which hands it to
// the editor; the layouts themselves and the editor are the same in every
// edition.
EditorEdition currentEditorEdition();
