// The text strip between the plot and the band controls. It shows the band
// under the pointer (number, type, frequency, gain and Q of the displayed
// channel set) while the band fields are on, always the output gain, and for
// one second after the analyser drive changes a drive message in place of the
// band fields. Everything is printed with the bitmap font.
//
// Its output field (x from 455 in the frame) is also a control: a left drag
// (500 pixels for the full range, 1250 with Shift) or the wheel changes the
// Output value, which the header reports to the editor's valueChanged with
// itself as the control; the editor's routing writes the Output parameter and
// sets the header's output text back. The header has no kit listener.
//
// All positions are frame coordinates; every string's glyphs end on row 173.
#pragma once

#include <cstdint>

#include "editor/controls/LinearDrag.h"
#include "editor/text/CTextPrinter.h"
#include "platform/gui/core/CControl.h"

class CExtendedListener;

class CHeader : public CControl, public CTextPrinter {
 public:
  static constexpr int32_t kTextCapacity = 16;  // texts of up to 15 characters
  static constexpr int32_t kDriveMessageTime = 1000;  // ms
  // The output field: presses and wheel events left of it are not taken.
  static constexpr CCoord kOutputFieldLeft = 455;
  static constexpr float kDragSpan = 500.0f;
  static constexpr float kShiftDragSpan = 1250.0f;

  // background: the editor's background (held, not drawn); font: strip 154;
  // editor: told of output changes; may be null.
  CHeader(const CRect& size, CBitmap* background, CBitmap* font, CExtendedListener* editor);
  CHeader(const CHeader& other);
  ~CHeader() override;

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CHeader(*this); }
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  using CControl::onWheel;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

  // Recorded for the editor; the drawing does not depend on them.
  virtual void setChannelMode(int32_t mode);
  virtual void setMidSide(bool on);
  // The band fields on or off.
  virtual void showBand(bool on);
  // The band's type parameter value (14 steps); set before the Q.
  virtual void setType(float value);
  // The band's frequency, gain and Q parameter values.
  virtual void setFrequency(float value);
  virtual void setGain(float value);
  virtual void setQ(float value);
  // The Output parameter value: the header's value and its output text.
  virtual void setOutput(float value);
  // The band number 0..7 (other numbers are refused); no redraw of its own.
  virtual void setBand(int32_t band);
  // Shows "Spectrum analyzer input drive = <dB>dB" for one second.
  virtual void showDrive(float driveDb);
  // The editor's idle: elapsed milliseconds since its last pass.
  virtual void tick(int32_t elapsedMs);

  bool getShowBandFields() const { return showBandFields; }
  int32_t getChannelMode() const { return channelMode; }
  bool getMidSide() const { return midSide; }
  int32_t getBandType() const { return bandType; }
  int32_t getBand() const { return band; }
  float getDrive() const { return drive; }
  int32_t getDriveTime() const { return driveTime; }
  const char* getTypeText() const { return typeText; }
  const char* getFrequencyText() const { return frequencyText; }
  const char* getGainText() const { return gainText; }
  const char* getQText() const { return qText; }
  const char* getOutputText() const { return outputText; }

 private:
  CBitmap* backgroundBitmap;
  CExtendedListener* editor;
  bool showBandFields = false;
  int32_t channelMode = 3;
  bool midSide = false;
  int32_t bandType = 0;
  int32_t band = 0;
  char typeText[kTextCapacity] = {};
  char frequencyText[kTextCapacity] = {};
  char gainText[kTextCapacity] = {};
  char qText[kTextCapacity] = {};
  char outputText[kTextCapacity] = {};
  float drive = 0.0f;
  int32_t driveTime = kDriveMessageTime;
  LinearDrag drag;
  bool dragging = false;
};
