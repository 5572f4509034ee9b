// Base class of an effect's editor: what the host's editor opcodes reach.
//
// The effect owns its editor (AudioEffect::setEditor) and deletes it in its
// own destructor; an editor lives as long as its effect and is opened and
// closed any number of times in between. On Linux the parent handed to open is
// the host's X11 window id, on Windows its HWND; both travel as a pointer.
#pragma once

#include "platform/vst/Liveness.h"
#include "platform/vst/VstAbi.h"

class AudioEffect;

// A key event from the host: the character, the host's virtual key code and
// its modifier bits, as effEditKeyDown and effEditKeyUp deliver them.
struct VstKeyCode {
  VstInt32 character;
  unsigned char virt;
  unsigned char modifier;
};

class AEffEditor {
 public:
  explicit AEffEditor(AudioEffect* effect = nullptr);
  virtual ~AEffEditor();

  AEffEditor(const AEffEditor&) = delete;
  AEffEditor& operator=(const AEffEditor&) = delete;

  // effEditGetRect: hands the host a pointer to this editor's rectangle, which
  // stays valid as long as the editor. Answers false when rect is null.
  virtual bool getRect(ERect** rect);

  // effEditOpen: remembers the parent window and counts as open. A null parent
  // is refused (nothing to embed into).
  virtual bool open(void* parent);

  // effEditClose: forgets the parent window.
  virtual void close();

  virtual bool isOpen();

  // effEditIdle: the host's idle tick while the editor is open.
  virtual void idle();
  // What the dispatcher runs for effEditIdle: the window step, on every call
  // the host makes, then idle(), which a derived editor may pace as it likes.
  // An event of the window step may lead the host to delete the effect, and
  // this editor with it.
  void hostIdle() {
    const Liveness::Watch self = liveness();
    windowIdle();
    if (self.alive()) idle();
  }

  // effEditKeyDown / effEditKeyUp: true when the key was used.
  virtual bool onKeyDown(VstKeyCode& keyCode);
  virtual bool onKeyUp(VstKeyCode& keyCode);

  AudioEffect* getEffect() const { return effect; }
  void* getParentWindow() const { return systemWindow; }
  // Whether this editor still exists once a call that may reach the host
  // (an edit, a write, a dialog's loop, the window's events) has returned:
  // the host may delete the effect, and with it its editor, from inside any
  // of them.
  Liveness::Watch liveness() const { return life.watch(); }

  // The effect is being destroyed and is about to delete this editor: from
  // now on the editor must not call it (what remains of the effect is only
  // its base part). Whatever its window still does while it is taken down
  // (a text field losing its focus, say) reaches no effect.
  void detachEffect() {
    effect = nullptr;
    effectDetached();
  }

 protected:
  // Runs before idle() on every host idle: an editor kit hands its window
  // the events queued for it here. Nothing by default.
  virtual void windowIdle() {}
  // After detachEffect: a derived editor forgets its own effect pointers.
  virtual void effectDetached() {}

  AudioEffect* effect;
  void* systemWindow;
  ERect rect;
  bool opened;

 private:
  Liveness life;
};
