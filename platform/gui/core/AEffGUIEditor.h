// The binding of kit-based editors to a VST effect: the editor of an
// AudioEffectX with its rectangle, its frame while the window is open, the
// open, close and idle hooks, keys to the frame's focus view, and the edit
// gestures forwarded to the effect.
//
// A derived editor makes its frame in open() (after calling this open), with
// this object as the frame's editor interface, and releases it in close()
// (before calling this close); getFrame() is null while the window is closed,
// and every window-only action tests it. A derived editor whose frame got no
// window in the host's (CFrame::windowFailed) releases it, closes and answers
// false from open(): the host is told that no editor opened.
//
// Idle: every editor idle from the host (effEditIdle) first pumps the frame's
// window (its events, then the painting of what is invalid), whatever the
// derived editor does in idle(): a derived editor that paces its own idle
// work and calls this idle() only now and then still gets its window's
// events at the host's rate. idle() runs the frame's idle (dirty views become
// invalid) and then pumps the window again. doIdleStuff() is for the kit's
// own long-running work (a control that keeps the mouse, an in-window
// dialog): it runs the same idle and gives the host an idle turn
// (audioMasterIdle) at most every 100 ms.
//
// The host may delete the effect, and this editor with it, from inside any
// of its callbacks, and so from inside the window's events: each operation
// here that pumps the window or calls the host touches nothing of the editor
// once liveness() reads dead, and a derived editor does the same (a loop that
// calls doIdleStuff, a dialog, a message box: see AEffEditor::liveness).
//
// Edits: beginEdit and endEdit reach the host only for parameter indices
// (AudioEffectX::beginEdit and endEdit refuse every other number), so
// controls whose tags are no parameters (an area that resets a row, the
// preset bar's 1000 and up) may announce their gestures without a host ever
// seeing an index it does not know.
#pragma once

#include <cstdint>

#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/EditorInterface.h"
#include "platform/vst/AEffEditor.h"
#include "platform/vst/AudioEffectX.h"

class AEffGUIEditor : public AEffEditor, public EditorInterface {
 public:
  explicit AEffGUIEditor(AudioEffectX* effect);
  ~AEffGUIEditor() override;

  // The editor's rectangle; while a frame exists, its size.
  bool getRect(ERect** rect) override;
  // Remembers the parent window (refused when null); a frame still open from
  // an earlier open is released first.
  bool open(void* parent) override;
  // Releases a frame the derived editor left, ends every edit gesture still
  // open (AudioEffectX::endOpenEdits), then forgets the parent window.
  void close() override;
  void idle() override;
  // The window's events, on every host idle (see above).
  void windowIdle() final;
  void effectDetached() override { effectX = nullptr; }
  // Keys from the host go to the frame's focus view, as the kit's KeyEvent;
  // true when it used them.
  bool onKeyDown(VstKeyCode& keyCode) override;
  bool onKeyUp(VstKeyCode& keyCode) override;

  // A user gesture on a parameter starts or ends; the host is told through the
  // effect. Nothing happens without an effect.
  void beginEdit(int32_t index) override;
  void endEdit(int32_t index) override;
  void doIdleStuff() override;

  AudioEffectX* getEffectX() const { return effectX; }
  CFrame* getFrame() const { return frame; }

  // The shortest time between two host idle turns from doIdleStuff, in ms.
  static constexpr uint32_t kHostIdleInterval = 100;

 protected:
  // The editor's size; the host reads it through getRect.
  void setRect(const CRect& size);

  AudioEffectX* effectX;
  CFrame* frame;

 private:
  uint32_t lastHostIdle;
  bool inIdle;
};
