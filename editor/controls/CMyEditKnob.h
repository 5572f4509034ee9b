// The editor's knob: a film strip of 101 frames that the user turns by
// dragging (500 pixels for the full range, 1250 with Shift), with the wheel
// (0.01 a step, 0.001 with Shift) or with a Control-click back to its default
// (Gain and Output knobs), and that opens a text field on a double-click so
// that a value can be typed (in Hz, dB or as a Q).
//
// Three knobs per band (frequency, gain, Q) hand every new value to the
// editor's band operations, which decide whether the band takes it; the
// Output knob reports through the control listener. A press on a band knob
// switches its band on; a right press on a Freq knob listens to the band
// while the button is held; the pointer over a knob shows its band.
//
// The knob derives from the kit's text field only for its in-place field.
// Typed numbers are read and printed with "." as decimal point whatever the
// process locale ("," is taken as a point too); Escape closes the field and
// leaves the parameter as it was.
#pragma once

#include <cstdint>

#include "editor/controls/LinearDrag.h"
#include "platform/gui/controls/CTextEdit.h"

class CBitmap;
class CExtendedListener;

class CMyEditKnob : public CTextEdit {
 public:
  enum Kind : int32_t { kFreq = 1, kGain = 2, kQ = 3, kOutput = 4 };

  // Drag spans in pixels for the full range.
  static constexpr float kDragSpan = 500.0f;
  static constexpr float kShiftDragSpan = 1250.0f;
  // The longest text the field opens with: "-12.50", "20000".
  static constexpr int32_t kFieldCharacters = 6;

  // tag: the parameter of the first channel set (Freq 22-29, Q 38-45, Gain
  // 54-61, Output 5). editor: the editor's control interface, also the
  // knob's listener; may be null.
  CMyEditKnob(const CRect& size, CExtendedListener* editor, int32_t tag, int32_t frameCount, int32_t frameHeight,
              CBitmap* strip, int32_t kind);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
  using CTextEdit::onWheel;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
  // Closes the field and applies the typed value (nothing while no field is
  // open; Escape applies nothing).
  void looseFocus() override;
  // Opens the field with the knob's value as text (nothing while it is open).
  void takeFocus() override;

  // The band's type step (0..13); decides which knobs take typing and how a
  // Q is read. Marks the knob dirty.
  virtual void setFilterType(int32_t type);
  // Which channel sets the knob's gestures (drag, wheel, Control-click,
  // typed value) announce to the host: bit 0 the first (tag), bit 1 the
  // second (tag + 8); the Output knob always announces its tag. A drag under
  // way keeps the sets of its press, and begins any the value then also goes
  // to.
  virtual void setEditChannels(int32_t bits);

  int32_t getKind() const { return kind; }
  int32_t getFilterType() const { return filterType; }
  int32_t getEditChannels() const { return editChannels; }
  int32_t getFrameCount() const { return frameCount; }
  int32_t getFrameHeight() const { return frameHeight; }
  // The strip frame shown for a value: the frame nearest to value * (frame
  // count - 1), halves upwards, kept inside the strip.
  int32_t frameForValue(float value) const;
  // The band 0..7 the knob belongs to (by its tag), -1 for the Output knob.
  int32_t getBand() const;

  // The begin and end of an edit of the parameters the knob writes in its
  // edit channels (also the kit's own notice of a changed field text).
  void beginEdit() override;
  void endEdit() override;

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CMyEditKnob(*this); }

 private:
  // The sets an edit announces: the edit channels, or the Output knob's one
  // parameter.
  int32_t editedSets(int32_t channels) const;
  // Hands the knob's current value to the editor (or the listener) by kind.
  void report();
  // The text the field opens with.
  void formatValue(char* text, size_t capacity) const;
  // Takes a typed text into the knob's value and reports it.
  void applyTypedText(const char* typed);
  // Whether a double-click opens the field for the current band type.
  bool acceptsTyping() const;

  CExtendedListener* editor;
  int32_t kind;
  int32_t frameCount;
  int32_t frameHeight;
  int32_t filterType = 0;
  int32_t editChannels = 3;
  LinearDrag drag;
  bool dragging = false;
  // The edit channels whose parameters the drag's begins of edit named.
  int32_t dragChannels = 0;
  // Those of the last begin of edit outside a drag, which its end names.
  int32_t gestureChannels = 0;
};
