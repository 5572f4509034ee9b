// A plug-in library around the kit's demonstration editor (tools/kitdemo),
// for the tests of the host's editor command: an editor that opens, whose
// controls report to the host as a plug-in's do, and a probe area that tells
// the host exactly what input reached it.
//
// Parameters (all reported with audioMasterAutomate when the editor changes
// them; the knobs bracket their drags with begin and end of edit):
//   0-9    the demo's knobs (drag: 200 pixels for the range, 1000 with Shift;
//          wheel: 0.01 a notch; double-click: 0.5)
//   10-17  the band-type switches, 18-20 the on/off buttons (KEX, LinPhase, Power)
//   21     the number typed into the name field, clamped to 0..1
//   the probe area kProbeArea (nothing drawn there):
//   22     a press: its button and modifier bits / 4096
//   23     a move with a button held: (x + 1024 y) / 2^20, frame pixels
//   24     a release: its bits / 4096
//   25     a wheel event: (distance + 64) / 128; 26 its bits / 4096
//   27     a key after a press in the area (which takes the keyboard focus):
//          (character + 256 virt + 65536 modifier) / 2^20
#include <algorithm>
#include <cstdlib>

#include "platform/gui/controls/CTextEdit.h"
#include "platform/gui/core/CFrame.h"
#include "platform/vst/AudioEffectX.h"
#include "platform/vst/EffectFactory.h"
#include "platform/vst/VstStrings.h"
#include "tests/editorhost/KitDemoProbe.h"
#include "tools/kitdemo/DemoEditor.h"

namespace {

class ProbeView : public CView {
 public:
  ProbeView(const CRect& size, AudioEffect* effect) : CView(size), effect(effect) {}

  CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override {
    if (CFrame* frame = getFrame()) frame->setFocusView(this);
    report(kProbePress, static_cast<float>(static_cast<int32_t>(buttons)) / 4096.0f);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override {
    if (buttons.getButtonState() == 0) return kMouseEventHandled;
    report(kProbeMove, static_cast<float>(where.x + 1024 * where.y) / 1048576.0f);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseUp(CPoint&, const CButtonState& buttons) override {
    report(kProbeRelease, static_cast<float>(static_cast<int32_t>(buttons)) / 4096.0f);
    return kMouseEventHandled;
  }
  bool onWheel(const CPoint&, const float& distance, const CButtonState& buttons) override {
    report(kProbeWheel, (distance + 64.0f) / 128.0f);
    report(kProbeWheelButtons, static_cast<float>(static_cast<int32_t>(buttons)) / 4096.0f);
    return true;
  }
  int32_t onKeyDown(KeyEvent& key) override {
    const int32_t code = (key.character & 0xFF) + 256 * key.virt + 65536 * (key.modifier & 0xF);
    report(kProbeKey, static_cast<float>(code) / 1048576.0f);
    return 1;
  }

 private:
  void report(VstInt32 index, float value) { effect->setParameterAutomated(index, value); }
  AudioEffect* effect;
};

// The demonstration editor whose controls tell the host.
class KitDemoPluginEditor : public DemoEditor {
 public:
  explicit KitDemoPluginEditor(AudioEffectX* effect) : DemoEditor(effect) {}

  bool open(void* parent) override {
    if (!DemoEditor::open(parent)) return false;
    if (frame != nullptr) {
      frame->addView(new ProbeView(CRect(kProbeArea.left, kProbeArea.top, kProbeArea.right, kProbeArea.bottom),
                                   effectX));
    }
    return true;
  }

  void valueChanged(CControl* control) override {
    DemoEditor::valueChanged(control);
    if (control == nullptr || effectX == nullptr) return;
    if (auto* field = dynamic_cast<CTextEdit*>(control)) {
      const float typed = static_cast<float>(std::strtod(field->getText(), nullptr));
      effectX->setParameterAutomated(kTypedParameter, std::clamp(typed, 0.0f, 1.0f));
      return;
    }
    const int32_t tag = control->getTag();
    if (tag >= 0 && tag < kTypedParameter) effectX->setParameterAutomated(tag, control->getValue());
  }
};

class KitDemoEffect : public AudioEffectX {
 public:
  explicit KitDemoEffect(audioMasterCallback host) : AudioEffectX(host, 1, kKitDemoParameters) {
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(vstFourCharCode('Z', 'k', 'd', 'p'));
    canProcessReplacing();
    std::fill(values, values + kKitDemoParameters, 0.0f);
    setEditor(new KitDemoPluginEditor(this));
  }

  void setParameter(VstInt32 index, float value) override {
    if (index >= 0 && index < kKitDemoParameters) values[index] = value;
  }
  float getParameter(VstInt32 index) override {
    return index >= 0 && index < kKitDemoParameters ? values[index] : 0.0f;
  }
  bool getEffectName(char* name) override {
    vstStringCopy(name, "Zefra Kit Demo", 32);
    return true;
  }
  void processReplacing(float** inputs, float** outputs, VstInt32 frames) override {
    for (int c = 0; c < 2; ++c) std::copy(inputs[c], inputs[c] + frames, outputs[c]);
  }

 private:
  float values[kKitDemoParameters];
};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback host) { return new KitDemoEffect(host); }
