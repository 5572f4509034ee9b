// The window of a frame, as the kit's frame sees it, and the calls the window
// makes into the frame. One implementation per presentation: a child window of
// the host's X11 window (Linux), a child window of the host's HWND (Windows),
// and an offscreen window for tests and rendering to files.
//
// Everything runs on the host's GUI thread: the window never starts a thread.
// Events are delivered only from pumpEvents(), which the editor's idle calls,
// and on Windows from the window procedure while the host dispatches messages.
#pragma once

#include <cstdint>

#include "platform/gui/core/CButtonState.h"
#include "platform/gui/core/CCursorType.h"
#include "platform/gui/core/CMouseEventResult.h"
#include "platform/gui/core/CPoint.h"
#include "platform/gui/core/CRect.h"
#include "platform/gui/core/KeyEvent.h"
#include "platform/gui/core/PixelImage.h"

// Implemented by CFrame. Points are in frame coordinates; buttons carry the
// modifier bits too. Double clicks are recognised by the frame, not here.
class PlatformFrameCallback {
 public:
  virtual ~PlatformFrameCallback() = default;
  // Brings `area` of the frame's image up to date and answers the image (the
  // frame's size); the window then presents that area.
  virtual const PixelImage& platformDrawRect(const CRect& area) = 0;
  // time: when the press happened, in milliseconds of the window system's own
  // clock (the X server's event time, the Windows message time), so that a
  // double-click is told by when the user pressed, not by when a busy host
  // got round to handling it; 0 when the press carries no time.
  virtual CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons, uint32_t time) = 0;
  virtual CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) = 0;
  virtual CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) = 0;
  virtual CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) = 0;
  // distance: wheel steps, positive away from the user.
  virtual bool platformOnMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) = 0;
  // key.character: the character (0 for none); key.virt: a VKEY code for keys
  // without a character; key.modifier: MODIFIER bits (KeyEvent.h).
  virtual bool platformOnKeyDown(KeyEvent& key) = 0;
};

class PlatformFrame {
 public:
  virtual ~PlatformFrame() = default;

  // Makes the window: a child of `parent` (an X11 window id or a HWND, as a
  // pointer) at (0, 0) with the given size, shown; or an offscreen one when
  // parent is null. Answers null when the window cannot be made (no display).
  static PlatformFrame* create(void* parent, int32_t width, int32_t height, PlatformFrameCallback* frame);

  // Marks an area to repaint; it is painted by the next pumpEvents() (or, on
  // Windows, by the next WM_PAINT), from platformDrawRect.
  virtual void invalidRect(const CRect& area) = 0;
  // Delivers pending window events to the callback and repaints the invalid
  // area. Guarded against re-entry.
  virtual void pumpEvents() = 0;
  // The same for a modal loop of the kit's own (an in-window dialog run from
  // an event handler): works while pumpEvents() is on the stack; guarded
  // against re-entering itself.
  virtual void pumpModalEvents() { pumpEvents(); }
  virtual void setCursor(CCursorType cursor) = 0;
  // The keyboard. The window holds it only when it takes it; otherwise the
  // keys go to the host's windows, also while the pointer is over ours.
  //
  // Takes the keyboard focus for the window and keeps it until it goes
  // elsewhere (the frame takes it on a press when asked to).
  virtual void takeFocus() = 0;
  // Gives the keyboard back to the window that had it before takeFocus took
  // it, when the window holds it and no lend is open; else nothing.
  virtual void giveFocusBack() {}
  // Lends the keyboard to the window while a view types (an open text field,
  // a file dialog): taken at the first lend, given back at the matching
  // return to the window that had it then (kept when that was this window).
  // Lends nest; a return without a lend does nothing.
  virtual void lendFocus() {}
  virtual void returnFocus() {}
  // The native window (X11 Window id or HWND as a pointer); null offscreen.
  virtual void* getNativeHandle() const = 0;
  // The area invalid but not yet painted (empty rectangle when none); what an
  // offscreen window and tests read.
  virtual CRect getInvalidArea() const = 0;
  // The mouse buttons and keyboard modifiers held at this moment, asked of the
  // window system rather than taken from the last event (a key pressed or
  // released over the window without a move sends the frame no event). False
  // when the window cannot tell; the frame then answers the last event's.
  virtual bool queryButtonState(CButtonState& state) const {
    (void)state;
    return false;
  }
};
