// The binding of kit-based editors to a VST effect: the editor of an
// AudioEffectX with its rectangle, its frame while the window is open, the
// open, close and idle hooks, and the edit gestures forwarded to the effect.
//
// A derived editor makes its frame in open() (after calling this open) and
// releases it in close() (before calling this close); getFrame() is null while
// the window is closed, and every window-only action tests it.
#pragma once

#include "platform/gui/CFrame.h"
#include "platform/vst/aeff_editor.h"
#include "platform/vst/audio_effect_x.h"

class AEffGUIEditor : public AEffEditor {
 public:
  explicit AEffGUIEditor(AudioEffectX* effect);
  ~AEffGUIEditor() override;

  // Remembers the parent window (refused when null).
  bool open(void* parent) override;
  // Releases a frame the derived editor left, then forgets the parent window.
  void close() override;
  void idle() override;

  // A user gesture on a parameter starts or ends; the host is told through the
  // effect. Nothing happens without an effect.
  virtual void beginEdit(VstInt32 index);
  virtual void endEdit(VstInt32 index);

  AudioEffectX* getEffectX() const { return effectX; }
  CFrame* getFrame() const { return frame; }

 protected:
  // The editor's size; the host reads it through getRect.
  void setRect(const CRect& size);

  AudioEffectX* effectX;
  CFrame* frame;
};
