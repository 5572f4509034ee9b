// The circular control at the top right of the editor. Its centre disc is a
// knob for the plot's zoom (parameter 70, PlotRange: a drag of 300 pixels for
// the full range, 1500 with Shift, the wheel, a Control-click for the
// default); the ring around it carries five buttons painted on its face:
// LEFT, LINK and RIGHT over the top, SPAN (the analyser) at the lower left and
// MATRIX (mid/side) at the lower right.
//
// The jog shows which channel set the band controls edit, whether the
// analyser and mid/side are on, which set is listened to (its button blinks
// red) and, over LINK, a MONO badge when the host connected one input and one
// output. Every action goes straight to the editor's control interface; the
// editor mirrors the parameters back through the setters below.
#pragma once

#include <cstdint>

#include "editor/controls/JogGeometry.h"
#include "editor/controls/LinearDrag.h"
#include "platform/gui/controls/CKnob.h"

class CExtendedListener;

class CJog : public CKnob {
 public:
  static constexpr int32_t kTag = 70;
  static constexpr float kDragSpan = 300.0f;
  static constexpr float kShiftDragSpan = 1500.0f;
  // The listening button alternates every this many milliseconds.
  static constexpr uint32_t kBlinkInterval = 500;

  // The pictures: face (129 x 122), left and right ring strips (38 x 259,
  // seven frames of 37), SPAN and MATRIX badges (38 x 37), handle strip
  // (27 x 2727, 101 frames of 27), MONO badge (48 x 21). Each is remembered
  // and forgotten again by the destructor. editor: the editor's control
  // interface, also the jog's listener; may be null.
  CJog(const CRect& size, CBitmap* face, CBitmap* leftStrip, CBitmap* rightStrip, CBitmap* spanBadge,
       CBitmap* matrixBadge, CBitmap* handleStrip, CBitmap* monoBadge, const CPoint& handleOffset,
       CExtendedListener* editor);
  ~CJog() override;

  CJog(const CJog&) = delete;
  CJog& operator=(const CJog&) = delete;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
  using CKnob::onWheel;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

  // ChannelMode 1 first set, 2 second set, 3 linked.
  virtual void setChannelMode(int32_t mode);
  virtual void setMidSide(bool on);
  virtual void setAnalyzerOn(bool on);
  // ListenMode 0 none, 1 first set, 2 second set.
  virtual void setListenMode(int32_t mode);
  // The editor's idle while a set is listened to; now in milliseconds.
  virtual void blinkTick(int32_t now);
  virtual void setMono(bool on);

  int32_t getChannelMode() const { return channelMode; }
  bool getMidSide() const { return midSide; }
  bool getAnalyzerOn() const { return analyzerOn; }
  int32_t getListenMode() const { return listenMode; }
  bool getMono() const { return mono; }
  int32_t getBlinkOn() const { return blinkOn; }
  // Which ring button or the disc a point (frame coordinates) falls on.
  JogZone zoneAt(const CPoint& where) const { return jogZoneAt(size, where, mono); }
  // The source row of the LEFT (second false) or RIGHT ring strip as drawn now.
  int32_t ringRow(bool second) const;

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return nullptr; }

 private:
  // A press on LEFT (listenSet 1, channel mode 1) or RIGHT (2, 2).
  void pressSetButton(int32_t listenSet, int32_t otherSet, const CButtonState& buttons);
  void setListen(int32_t mode);

  CExtendedListener* editor;
  CBitmap* leftStrip;
  CBitmap* rightStrip;
  CBitmap* spanBadge;
  CBitmap* matrixBadge;
  CBitmap* monoBadge;
  int32_t channelMode = 1;
  bool midSide = false;
  bool analyzerOn = false;
  bool mono = false;
  int32_t listenMode = 0;
  int32_t blinkOn = 0;
  int32_t lastBlink = 0;
  LinearDrag drag;
  bool dragging = false;
};
