// A view with a value: tag, listener, value within minimum and maximum (0..1
// unless set), default value 0.5, wheel increment, and the begin and end of a
// user's edit announced through the frame's editor to the host.
//
// Dirty tracking: a control is dirty when marked so, or when its value differs
// from the value it had when last marked clean (drawn); setDirty(false) takes
// the current value as drawn.
//
// The base class reports nothing by itself: derived controls call
// valueChanged() (the listener's valueChanged) when they mean to.
#pragma once

#include <cstdint>

#include "platform/gui/core/CControlListener.h"
#include "platform/gui/core/CView.h"

// Control styles (the rocker switch's direction).
enum CControlStyle : int32_t {
  kHorizontal = 1 << 0,
  kVertical = 1 << 1,
};

class CControl : public CView {
 public:
  CControl(const CRect& size, CControlListener* listener = nullptr, int32_t tag = 0, CBitmap* background = nullptr);
  CControl(const CControl& other);

  virtual void setValue(float value);
  float getValue() const { return value; }
  virtual void setMin(float v) { vmin = v; }
  float getMin() const { return vmin; }
  virtual void setMax(float v) { vmax = v; }
  float getMax() const { return vmax; }
  float getRange() const { return vmax - vmin; }
  void setDefaultValue(float v) { defaultValue = v; }
  float getDefaultValue() const { return defaultValue; }
  void setWheelInc(float v) { wheelInc = v; }
  float getWheelInc() const { return wheelInc; }
  // Clamps the value into minimum..maximum; true when it had to move.
  bool bounceValue();

  void setTag(int32_t t) { tag = t; }
  int32_t getTag() const { return tag; }
  void setListener(CControlListener* l) { listener = l; }
  CControlListener* getListener() const { return listener; }
  // Tells the listener (when there is one) that the value changed.
  virtual void valueChanged();

  // The start and end of a user's edit of the parameter numbered by the tag,
  // through the frame to the editor and the host.
  virtual void beginEdit();
  virtual void endEdit();
  // Gives the host an idle turn through the frame's editor.
  void doIdleStuff();

  void setDirty(bool state = true) override;
  bool isDirty() const override;

  // Where the background picture is read from: its offset in the bitmap.
  void setBackOffset(const CPoint& offset) { backOffset = offset; }
  const CPoint& getBackOffset() const { return backOffset; }

  // A control taken out of its window reports to no listener any more: one
  // of its handlers that runs on (the window was closed, or the effect and
  // its editor deleted, from inside a call it made) reaches nothing gone.
  bool removed(CView* parentView) override;

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CControl(*this); }

 protected:
  CControlListener* listener;
  int32_t tag;
  float value = 0.0f;
  float vmin = 0.0f;
  float vmax = 1.0f;
  float defaultValue = 0.5f;
  float wheelInc = 0.1f;
  float drawnValue = 0.0f;
  CPoint backOffset;
};
