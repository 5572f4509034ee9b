// The filter-type selector above each band's knobs. It shows the band's type
// (the band-type parameter, 14 steps: kinds 0-6 on, 7-13 the same kinds off)
// as a small picture in a window; a lamp at its left edge switches the band
// on and off; a click on the window opens a column with the seven kinds of the
// band's group (on or off), laid over the knobs through the frame's pop-up
// view, and the next click picks one. The wheel steps through the kinds
// without crossing between on and off. Changes go to the control listener
// inside a begin and end of edit of the band-type parameter of each channel
// set the editor writes (the switch's edit channels).
#pragma once

#include <cstdint>

#include "platform/gui/core/CControl.h"

class CExtendedListener;

class CMySwitch : public CControl {
 public:
  static constexpr int32_t kTypeSteps = 14;
  static constexpr int32_t kKinds = 7;
  // The window's picture is 22 pixels wide; rows of the column are 16 high.
  static constexpr CCoord kWindowWidth = 22;
  static constexpr CCoord kRowHeight = 16;

  // size: 45 x 23. editor: for selectBand, also the switch's listener; may be
  // null. tag: the band-type parameter of the first set, 6..13. frameCount is
  // not used. strip: 22 x 224, 14 frames of 16 (the kit's background).
  // stripOffset: where the window sits inside the control, (11, 3).
  CMySwitch(const CRect& size, CExtendedListener* editor, int32_t tag, int32_t frameCount, int32_t frameHeight,
            CBitmap* strip, const CPoint& stripOffset);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
  using CControl::onWheel;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
  // A switch taken out of its frame while its column is open takes the column
  // down with it, so that the frame keeps no pointer to it.
  bool removed(CView* parentView) override;

  // The kind shown, 0..13.
  int32_t getKind() const;
  bool isPopupOpen() const { return popupOpen; }
  int32_t getOpenIndex() const { return openIndex; }
  // The column row (0..6) whose area holds the point, the lowest such row, or
  // -1; only while the column is open.
  int32_t popupRowAt(const CPoint& where) const;
  // Row j's area of the open column: x from L + 11 to L + 33, y from
  // T + 3 + 16 (j - c) to T + 19 + 16 (j - c), both ends included, c the open
  // kind's place in its group.
  CRect popupRowArea(int32_t row) const;

  // Which channel sets a change announces to the host: bit 0 the first
  // (tag), bit 1 the second (tag + 8); the editor gives the bits of the
  // channel mode it shows.
  void setEditChannels(int32_t bits);
  int32_t getEditChannels() const { return editChannels; }
  // The begin and end of an edit of the band type in the edit channels.
  void beginEdit() override;
  void endEdit() override;

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CMySwitch(*this); }

 private:
  // The open kind's place in its group of seven.
  int32_t openPlace() const;
  void drawPopup(CDrawContext* context, int32_t kind);
  // beginEdit, valueChanged, endEdit, when the switch has a listener.
  void report();
  // Closes the column: the frame forgets its pop-up view and redraws.
  void closePopup();

  CExtendedListener* editor;
  CPoint stripOffset;
  int32_t frameHeight;
  bool popupOpen = false;
  int32_t openIndex = 0;
  int32_t editChannels = 3;
  // The edit channels of the last begin of edit, which its end names.
  int32_t gestureChannels = 0;
};
