#include "tools/kitdemo/DemoEditor.h"

#include <cstdio>
#include <string>

#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/controls/CMessageBox.h"
#include "platform/gui/controls/CNewFileSelector.h"
#include "platform/gui/controls/COptionMenu.h"
#include "platform/gui/controls/CTextEdit.h"
#include "platform/gui/controls/FileBrowserView.h"
#include "platform/gui/core/PlatformFrame.h"
#include "tools/kitdemo/DemoControls.h"

namespace {

// Frames of the strips (sizes of the plug-in's bitmaps).
constexpr int32_t kKnobFrames = 101;
constexpr int32_t kTypeFrames = 14;
// The knob strip of the knob that takes typed values (the first gain knob).
constexpr int32_t kTypedKnobBitmap = 138;

struct KnobPlace {
  int32_t bitmap;
  CRect rect;
};

// One knob of each row of the editor and the output knob.
const KnobPlace kKnobs[] = {
    {135, CRect(80, 301, 117, 337)},  {136, CRect(287, 301, 324, 337)}, {137, CRect(424, 301, 461, 337)},
    {138, CRect(79, 358, 116, 394)},  {139, CRect(286, 358, 323, 394)}, {140, CRect(424, 358, 461, 394)},
    {141, CRect(80, 416, 117, 452)},  {142, CRect(286, 416, 323, 452)}, {143, CRect(424, 416, 461, 452)},
    {144, CRect(646, 370, 700, 424)},
};

struct ButtonPlace {
  int32_t bitmap;
  CRect rect;
};

const ButtonPlace kButtons[] = {
    {153, CRect(644, 254, 681, 293)},  // KEX
    {157, CRect(650, 309, 689, 347)},  // LinPhase
    {158, CRect(660, 444, 696, 481)},  // Power
};

// The frame takes the keyboard when clicked, as the plug-in's frame does, so
// that typing reaches the text field rather than the host.
class DemoFrame : public CFrame {
 public:
  DemoFrame(const CRect& size, void* parent, EditorInterface* editor) : CFrame(size, parent, editor) {}
  using CFrame::platformOnMouseDown;
  CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons, uint32_t time) override {
    if (PlatformFrame* window = getPlatformFrame()) window->takeFocus();
    return CFrame::platformOnMouseDown(where, buttons, time);
  }
};

}  // namespace

DemoEditor::DemoEditor(AudioEffectX* effect) : AEffGUIEditor(effect) { setRect(CRect(0, 0, kWidth, kHeight)); }

bool DemoEditor::open(void* parent) {
  // A null parent makes an offscreen frame (for rendering); the base refuses
  // it as a host window, so only a real parent is remembered.
  if (parent != nullptr && !AEffGUIEditor::open(parent)) return false;
  if (frame != nullptr) return true;
  frame = new DemoFrame(CRect(0, 0, kWidth, kHeight), parent, this);
  if (frame->windowFailed()) {
    // No window in the host's (no display, a parent that is no window).
    close();
    return false;
  }
  build(frame);
  return true;
}

void DemoEditor::close() {
  statusLine = nullptr;
  if (browser != nullptr) {
    if (frame != nullptr && frame->getModalView() == browser) frame->setModalView(nullptr);
    browser->forget();
    browser = nullptr;
  }
  nameField = nullptr;
  menu = nullptr;
  typedKnob = nullptr;
  if (frame != nullptr) {
    CFrame* f = frame;
    frame = nullptr;
    f->close();
  }
  AEffGUIEditor::close();
}

void DemoEditor::build(CFrame* f) {
  CBitmap* background = new CBitmap(128);
  f->setBackground(background);
  background->forget();

  int32_t tag = 0;
  for (const KnobPlace& k : kKnobs) {
    CBitmap* strip = new CBitmap(k.bitmap);
    CControl* knob = nullptr;
    if (k.bitmap == kTypedKnobBitmap) {
      // The first gain knob types its value on a double click.
      typedKnob = new DemoTypedKnob(k.rect, this, tag++, strip, kKnobFrames);
      knob = typedKnob;
    } else {
      knob = new DemoKnob(k.rect, this, tag++, strip, kKnobFrames);
    }
    strip->forget();
    knob->setValue(0.5f);
    f->addView(knob);
  }
  // A band-type switch per band: the strip's 22 x 16 picture at its place.
  for (int32_t band = 0; band < 8; ++band) {
    CBitmap* strip = new CBitmap(145 + band);
    const CCoord left = 75 + 69 * band + 11;
    DemoSwitch* s = new DemoSwitch(CRect(left, 251, left + 22, 267), this, tag++, strip, kTypeFrames, CPoint(0, 0));
    strip->forget();
    s->setValue((band % kTypeFrames + 0.5f) / kTypeFrames);
    f->addView(s);
  }
  for (const ButtonPlace& b : kButtons) {
    CBitmap* strip = new CBitmap(b.bitmap);
    DemoOnOff* button = new DemoOnOff(b.rect, this, tag++, strip);
    strip->forget();
    button->setValue(b.bitmap == 158 ? 1.0f : 0.0f);
    f->addView(button);
  }

  // Text printed from the two font strips.
  CBitmap* font = new CBitmap(154);
  CBitmap* font2 = new CBitmap(160);
  f->addView(new DemoText(CRect(90, 170, 500, 178), font, "ZEFRA KIT DEMO  0123456789 +-dB Hz"));
  f->addView(new DemoText(CRect(51, 166, 82, 174), font2, "-2.5", true));
  statusLine = new DemoText(CRect(40, 150, 540, 158), font, "Drag a knob, click a switch or a button");
  f->addView(statusLine);
  font->forget();
  font2->forget();

  // The preset bar's name field and menu, over the background picture.
  CBitmap* ground = new CBitmap(128);
  nameField = new CTextEdit(CRect(194, 494, 318, 508), this, kNameFieldTag, "Preset 1", ground);
  nameField->setBackOffset(CPoint(194, 494));
  nameField->setBackColor(CColor(209, 227, 238));
  nameField->setFontColor(CColor(36, 36, 32));
  nameField->setFrameColor(CColor(36, 36, 32));
  nameField->setHoriAlign(kCenterText);
  f->addView(nameField);
  menu = new COptionMenu(CRect(320, 495, 333, 507), this, kMenuTag, ground, nullptr,
                         kMenuPopupAtControl | kMenuCheckCurrent | kMenuNoTitle);
  menu->setBackOffset(CPoint(320, 495));
  menu->setNbItemsPerColumn(11);
  for (int i = 1; i <= 21; ++i) menu->addEntry(("Preset " + std::to_string(i)).c_str());
  menu->setCurrent(0);
  f->addView(menu);
  ground->forget();

  // The file selector behind a preset-bar button.
  CBitmap* load = new CBitmap(990);
  f->addView(new DemoActionButton(CRect(166, 494, 183, 509), load, [this] { chooseFile(); }));
  load->forget();

  // The message box behind the manual button.
  CBitmap* manual = new CBitmap(989);
  f->addView(new DemoActionButton(CRect(729, 496, 740, 505), manual, [this] { showMessage(); }));
  manual->forget();
}

void DemoEditor::valueChanged(CControl* control) {
  if (control == nullptr) return;
  if (control == menu && menu->getCurrent() != nullptr) {
    if (nameField != nullptr) nameField->setText(menu->getCurrent()->getTitle());
    show(std::string("menu: ") + menu->getCurrent()->getTitle());
    return;
  }
  if (control == nameField) {
    show(std::string("name: ") + nameField->getText());
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "control %d = %.3f", static_cast<int>(control->getTag()),
                static_cast<double>(control->getValue()));
  show(text);
}

void DemoEditor::chooseFile() {
  if (frame == nullptr) return;
  CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectFile);
  if (selector == nullptr) {
    show("no file selector here");
    return;
  }
  selector->setTitle("Load preset");
  selector->addFileExtension(CFileExtension("Brantel Preset", "brp"));
  if (selector->runModal()) {
    show(std::string("chose ") + selector->getSelectedFile(0));
  } else {
    show("cancelled");
  }
  selector->forget();
}

void DemoEditor::showMessage() {
  if (frame == nullptr) return;
  showMessageBox(frame, "Make sure Acrobat Reader is installed", "Could not open manual file");
  show("message box");
}

void DemoEditor::openField() {
  if (frame != nullptr && typedKnob != nullptr) {
    typedKnob->setValue(0.25f);  // -12 dB
    frame->setFocusView(typedKnob);
  }
}

void DemoEditor::openMenu() {
  if (menu != nullptr) menu->openPopup();
}

void DemoEditor::showBrowser() {
  if (frame == nullptr || browser != nullptr) return;
  FileBrowserModel model({"brp"});
  model.openFolderOrFallback(".");
  browser = new FileBrowserView(frame->getViewSize(), true, "Save preset", model, "My preset", "brp");
  frame->setModalView(browser);
}

void DemoEditor::show(const std::string& text) {
  status = text;
  if (statusLine != nullptr) statusLine->setText(text);
}
