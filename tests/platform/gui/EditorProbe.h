// A kit editor for the binding tests: an effect that records what reaches the
// host, and an editor whose frame holds one probe view (a coloured block that
// logs the events it gets and is the focus view).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/core/AEffGUIEditor.h"
#include "platform/gui/core/CDrawContext.h"

class ProbeView : public CView {
 public:
  ProbeView(const CRect& size, const CColor& colour) : CView(size), colour(colour) {}

  void draw(CDrawContext* context) override {
    context->setFillColor(colour);
    context->drawRect(size, kDrawFilled);
    setDirty(false);
  }
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    const CMouseEventResult result = record("down", where, buttons);
    if (onPress) onPress();
    return result;
  }
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override {
    return record("up", where, buttons);
  }
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override {
    return record("moved", where, buttons);
  }
  bool onWheel(const CPoint& where, const float& distance, const CButtonState&) override {
    log.push_back("wheel " + std::to_string(static_cast<int>(distance)) + " " + point(where));
    return true;
  }
  int32_t onKeyDown(KeyEvent& key) override {
    log.push_back("key " + std::to_string(key.character) + " " + std::to_string(key.virt));
    return 1;
  }

  CColor colour;
  std::vector<std::string> log;
  std::function<void()> onPress;  // what a press does besides being logged

 private:
  static std::string point(const CPoint& p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  CMouseEventResult record(const char* what, const CPoint& where, const CButtonState& buttons) {
    log.push_back(std::string(what) + " " + point(where) + ((buttons & kLButton) ? " L" : "") +
                  ((buttons & kDoubleClick) ? " double" : ""));
    return kMouseEventHandled;
  }
};

struct HostRecord {
  int idles = 0;
  int beginEdits = 0;
  int endEdits = 0;
};

HostRecord& hostRecord();

class ProbeEffect : public AudioEffectX {
 public:
  ProbeEffect();
  void processReplacing(float**, float**, VstInt32) override {}
  VstIntPtr call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0) {
    return dispatcher(opcode, index, value, ptr, opt);
  }
};

class ProbeEditor : public AEffGUIEditor {
 public:
  static constexpr int kWidth = 750;
  static constexpr int kHeight = 509;
  static const CRect kProbeArea;

  explicit ProbeEditor(AudioEffectX* effect) : AEffGUIEditor(effect) { setRect(CRect(0, 0, 10, 10)); }

  bool open(void* parent) override;
  void close() override;
  // Paces its idle as the plug-in's editor does: only every idlePassEvery-th
  // host idle reaches the binding's idle (1: every one).
  void idle() override {
    if (++idleCalls % idlePassEvery == 0) AEffGUIEditor::idle();
  }

  ProbeView* probe = nullptr;
  int idlePassEvery = 1;
  int idleCalls = 0;
};
