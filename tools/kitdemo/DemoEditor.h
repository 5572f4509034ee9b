// The demonstration editor: a 750 x 509 frame built from the kit with the
// plug-in's bitmaps (the background 128, knob strips, a band-type switch
// strip, the buttons, the two font strips), a knob that takes typed values, a
// text field, an option menu, a button that opens the file selector and one
// that shows the message box. It is an ordinary kit editor: a host
// opens it in its window through the effect's editor opcodes, or it renders
// offscreen.
#pragma once

#include <string>

#include "platform/gui/core/AEffGUIEditor.h"
#include "platform/gui/core/CControlListener.h"

class COptionMenu;
class CTextEdit;
class DemoText;
class DemoTypedKnob;

class DemoEditor : public AEffGUIEditor, public CControlListener {
 public:
  explicit DemoEditor(AudioEffectX* effect);

  // parent: the host's window, or null for an offscreen frame.
  bool open(void* parent) override;
  void close() override;
  void valueChanged(CControl* control) override;

  // For pictures of the demonstration: the preset menu's list opened, the
  // in-window file browser laid over the frame (in the current folder), the
  // message box, or the typed-entry field of a knob open at -12.00.
  void openMenu();
  void showBrowser();
  void showMessage();
  void openField();

  // What the last control reported, as the status line shows it.
  const std::string& getStatus() const { return status; }

  static constexpr int kWidth = 750;
  static constexpr int kHeight = 509;

 private:
  void build(CFrame* frame);
  void chooseFile();
  void show(const std::string& text);

  static constexpr int32_t kNameFieldTag = 1000;
  static constexpr int32_t kMenuTag = 1012;

  DemoText* statusLine = nullptr;
  CView* browser = nullptr;
  CTextEdit* nameField = nullptr;
  COptionMenu* menu = nullptr;
  DemoTypedKnob* typedKnob = nullptr;
  std::string status;
};
