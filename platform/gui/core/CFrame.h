// The frame: the top view of an editor window, made by the editor in its
// open() inside the host's parent window and released in close(). It holds the
// views in the order they were added (later ones lie above earlier ones),
// draws its background picture and the views into its image, each clipped to
// its rectangle, dispatches the window's events to the views, and owns the
// window (PlatformFrame) the image is presented in.
//
// Without a parent window the frame is offscreen; when no window can be made
// (no display, a bad parent) the frame works all the same without one, and
// windowFailed() says so: an editor then tells its host that it did not open.
//
// Mouse: a view that answers kMouseEventHandled to a press captures the mouse
// and gets the moves and the release, with the buttons held; a press that a
// view does not handle goes on to the views below it. Without a capture the
// moves go to the view under the pointer carrying the modifiers only, never
// button bits (the press that holds the button belongs to someone else).
// Views are told when the pointer enters and leaves them; a second press of
// the same button within kDoubleClickTime ms (of the presses' own times, as the
// window system stamped them) and kDoubleClickDistance pixels carries
// kDoubleClick. The wheel goes to the views under the pointer, keys to
// the focus view.
//
// Keyboard: the keys belong to the host's windows. The frame's window holds
// the keyboard while a view has the key focus (an open text field) and while
// a lend of the frame's is open (a file dialog); each gives it back to the
// window that had it. A frame of the editor's may also take it on a press
// (PlatformFrame::takeFocus). A view's overlay area (CView::getOverlayArea) lies above
// all views for drawing and the mouse. A modal view (an open pop-up) takes
// every mouse event and is drawn above all views.
//
// Frames are reference counted like every kit object: made with a count of 1,
// remember() adds one, forget() drops one and deletes the frame at 0.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/core/CView.h"
#include "platform/gui/core/EditorInterface.h"
#include "platform/gui/core/PixelImage.h"
#include "platform/gui/core/PlatformFrame.h"

class CFrame : public CView, public PlatformFrameCallback {
 public:
  static constexpr uint32_t kDoubleClickTime = 500;
  static constexpr CCoord kDoubleClickDistance = 4;

  // parentWindow: the host's window (a HWND on Windows, an X11 window on
  // Linux), null for an offscreen frame. editor: told of edits; may be null.
  CFrame(const CRect& size, void* parentWindow, EditorInterface* editor = nullptr);

  CFrame(const CFrame&) = delete;
  CFrame& operator=(const CFrame&) = delete;

  // Removes and releases all views, closes the window, forgets the editor
  // and drops the caller's reference.
  void close();

  // The window the frame lives in; what dialogs and message boxes are owned by.
  void* getSystemWindow() const { return parentWindow; }
  // The frame's own window; null when it has none.
  PlatformFrame* getPlatformFrame() const { return platformFrame; }
  // A parent window was given and no window could be made in it (no display,
  // a parent that is no window, or the window system refused).
  bool windowFailed() const { return parentWindow != nullptr && platformFrame == nullptr; }
  EditorInterface* getEditor() const { return editor; }

  // Views. addView takes over the caller's reference; removeView releases it
  // unless withForget is false.
  bool addView(CView* view);
  bool removeView(CView* view, bool withForget = true);
  void removeAll(bool withForget = true);
  int32_t getNbViews() const { return static_cast<int32_t>(views.size()); }
  CView* getView(int32_t index) const;
  bool isChild(const CView* view) const;
  // The topmost visible, mouse-enabled view whose mouse area (or overlay
  // area) holds the point, and all such views from the top down (views by
  // their overlay areas first).
  CView* getViewAt(const CPoint& where) const;
  std::vector<CView*> viewsAt(const CPoint& where) const;

  // Drawing: the background, the views (each clipped to its rectangle), the
  // views' overlay areas and the modal view, within updateRect and the
  // context's clip. That area is the context's region being redrawn while
  // they draw: a clip a view sets for itself never reaches beyond it.
  void draw(CDrawContext* context) override;
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  // Marks the whole frame, or an area, for repainting by the window.
  void invalid() override;
  void invalidRect(const CRect& rect);
  // The frame's pixels (its size), as last drawn.
  const PixelImage& getImage() const { return image; }

  // Standard event handling (see the top of this file).
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
  using CView::onWheel;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override;
  int32_t onKeyDown(KeyEvent& keyCode) override;
  int32_t onKeyUp(KeyEvent& keyCode) override;

  // Invalidates the dirty views (and the whole frame when it is dirty itself).
  // The window paints them when the editor pumps its events.
  virtual void idle();

  // The window's calls.
  const PixelImage& platformDrawRect(const CRect& area) override;
  CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons, uint32_t time) override;
  // A press without a time of its own (an offscreen frame's): timed by getTicks().
  CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) {
    return platformOnMouseDown(where, buttons, 0);
  }
  CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) override;
  bool platformOnMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) override;
  bool platformOnKeyDown(KeyEvent& key) override;

  // The pointer's position as last reported by the window.
  bool getCurrentMouseLocation(CPoint& where) const {
    where = mouseLocation;
    return true;
  }
  // The mouse buttons and modifier keys held now: asked of the window system
  // (a modifier pressed over the window without moving the mouse counts at
  // once); a frame whose window cannot tell, or that has none, answers the
  // last event's state.
  CButtonState getCurrentMouseButtons() const;
  // Milliseconds of the platform's tick count.
  virtual uint32_t getTicks() const;
  void setCursor(CCursorType type);
  CCursorType getCursor() const { return cursor; }

  // The view that gets the keys; setting it calls looseFocus on the old one
  // and takeFocus on the new one.
  bool setFocusView(CView* view);
  CView* getFocusView() const { return focusView; }
  // Lends the window the keyboard until the matching returnKeyboard
  // (PlatformFrame::lendFocus); for a dialog that types.
  void lendKeyboard();
  void returnKeyboard();
  // A view that takes every mouse event, the wheel and the keys first, and is
  // drawn on top while set; null ends it. Setting it does not make the frame
  // its owner: a modal view that is not one of the views belongs to whoever
  // set it; one that was added with addView is the frame's like any view (and
  // drawn only once, on top).
  void setModalView(CView* view);
  CView* getModalView() const { return modalView; }

  // Edits and idle turns, through the editor.
  void beginEdit(int32_t index);
  void endEdit(int32_t index);
  void doIdleStuff();

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return nullptr; }

 protected:
  ~CFrame() override;

 private:
  void updateMouseOver(CPoint& where, const CButtonState& buttons);
  int32_t dispatchKey(KeyEvent& keyCode, bool down);
  void forgetView(CView* view);
  // Holds the keyboard lent exactly while there is a focus view.
  void keyboardForFocusView();

  void* parentWindow;
  EditorInterface* editor;
  PlatformFrame* platformFrame = nullptr;
  PixelImage image;
  std::vector<CView*> views;
  CView* mouseOverView = nullptr;
  CView* mouseDownView = nullptr;
  // The buttons pressed since mouseDownView took its press.
  int32_t heldButtons = 0;
  CView* focusView = nullptr;
  CView* modalView = nullptr;
  bool focusLent = false;
  CPoint mouseLocation;
  CButtonState currentButtons;
  CCursorType cursor = kCursorDefault;
  // The last press that can start a double click.
  bool pressPending = false;
  uint32_t pressTime = 0;
  CPoint pressPoint;
  int32_t pressButtons = 0;
};
