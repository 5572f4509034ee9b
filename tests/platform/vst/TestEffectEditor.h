// The test effect's editor: no window, it only records what reaches it in the
// probe (TestEffectProbe.h). Its rectangle is 200 x 120 pixels.
#pragma once

#include "platform/vst/AEffEditor.h"

class TestEffectEditor : public AEffEditor {
 public:
  static constexpr int16_t kWidth = 200;
  static constexpr int16_t kHeight = 120;

  explicit TestEffectEditor(AudioEffect* effect);
  ~TestEffectEditor() override;

  bool open(void* parent) override;
  void close() override;
  void idle() override;
  // Uses printable characters (32..126) and nothing else.
  bool onKeyDown(VstKeyCode& keyCode) override;
  // Never uses a key release.
  bool onKeyUp(VstKeyCode& keyCode) override;
};
