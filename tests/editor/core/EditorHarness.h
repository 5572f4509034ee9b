// The real editor on the real effect of the edition under test, for the
// editor's lifecycle, routing and listener tests: the effect made through its
// public constructor with the editor's factory, the window opened offscreen,
// and a clock the test drives.
//
// What reaches the effect and the host is recorded in one list, in the order
// it happens:
//   "set"      every Plugin::setParameter (plain writes, the first half of an
//              automated write, the preset system's and the effect's own),
//   "automate" every audioMasterAutomate to the host (the second half of an
//              automated write, and the band setters' reports),
//   "begin"    / "end"  the host's begin and end of an edit.
// So a plain write shows as set; an automated one as set, automate; a
// bracketed one between begin and end.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edition/Edition.h"
#include "editor/controls/CHeader.h"
#include "editor/controls/CInfo.h"
#include "editor/controls/CJog.h"
#include "editor/controls/CMeter.h"
#include "editor/controls/CMyEditKnob.h"
#include "editor/controls/CMyOnOffButton.h"
#include "editor/controls/CMySwitch.h"
#include "editor/controls/CResetArea.h"
#include "editor/controls/CResolution.h"
#include "editor/controls/CSoloist.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorFactory.h"
#include "editor/frame/MyFrame.h"
#include "editor/plot/CPlot.h"
#include "effect/Plugin.h"
#include "effect/model/ParameterIndex.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFontDesc.h"
#include "tests/editor/core/EditorTestAccess.h"
#include "tests/effect/ScratchRegistry.h"

struct EditorEvent {
  std::string kind;
  int32_t index;
  float value;
};

inline std::ostream& operator<<(std::ostream& out, const EditorEvent& e) {
  return out << e.kind << " " << e.index << " " << e.value;
}

// Events are alike when kind and index match and the values agree to 1e-6
// (begin and end carry no value).
inline bool sameEvents(const std::vector<EditorEvent>& actual, const std::vector<EditorEvent>& expected) {
  if (actual.size() != expected.size()) return false;
  for (size_t i = 0; i < actual.size(); ++i) {
    if (actual[i].kind != expected[i].kind || actual[i].index != expected[i].index) return false;
    if (std::fabs(actual[i].value - expected[i].value) > 1e-6f) return false;
  }
  return true;
}

#define EXPECT_EVENTS(actual, ...)                                         \
  do {                                                                     \
    const std::vector<EditorEvent> expectedEvents = __VA_ARGS__;           \
    EXPECT_TRUE(sameEvents(actual, expectedEvents))                        \
        << "actual:\n" << ::testing::PrintToString(actual) << "\nexpected:\n" \
        << ::testing::PrintToString(expectedEvents);                       \
  } while (0)

inline EditorEvent Set(int32_t index, float value) { return {"set", index, value}; }
inline EditorEvent Automate(int32_t index, float value) { return {"automate", index, value}; }
inline EditorEvent Begin(int32_t index) { return {"begin", index, 0.0f}; }
inline EditorEvent End(int32_t index) { return {"end", index, 0.0f}; }

// The recording: one at a time is current (the host callback has no context).
class EventRecorder {
 public:
  EventRecorder() { current() = this; }
  ~EventRecorder() {
    if (current() == this) current() = nullptr;
  }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  static EventRecorder*& current() {
    static EventRecorder* recorder = nullptr;
    return recorder;
  }

  static VstIntPtr VSTCALLBACK callback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
    EventRecorder* r = current();
    if (opcode == audioMasterVersion) return 2400;
    if (opcode == audioMasterPinConnected) return 0;  // connected
    if (r == nullptr || !r->recording) return 0;
    if (opcode == audioMasterAutomate) r->events.push_back(Automate(index, opt));
    if (opcode == audioMasterBeginEdit) r->events.push_back(Begin(index));
    if (opcode == audioMasterEndEdit) r->events.push_back(End(index));
    return 1;
  }

  std::vector<EditorEvent> events;
  // Only recorded while true; parameter threads of the race test turn it off.
  bool recording = true;
};

// The effect with its plain parameter writes recorded.
class SpyPlugin : public Plugin {
 public:
  explicit SpyPlugin(audioMasterCallback host) : Plugin(host, createEditor) {}

  void setParameter(VstInt32 index, float value) override {
    EventRecorder* r = EventRecorder::current();
    if (r != nullptr && r->recording && recordSets) r->events.push_back(Set(index, value));
    Plugin::setParameter(index, value);
  }

  Editor* editor() const { return static_cast<Editor*>(getEditor()); }
  bool recordSets = true;
};

inline std::u16string editionRegistryKey() { return std::u16string(edition::kRegistryBase) + edition::kRegistrySubkey; }

// Normalised values of stepped parameters, written out by hand: the centre
// of step i of n.
inline float centre(int32_t i, int32_t n) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(n); }
inline float typeValue(int32_t type) { return centre(type, 14); }
inline float channelValue(int32_t mode) { return centre(mode - 1, 3); }
inline float soloValue(int32_t mask) { return centre(mask, 256); }
constexpr float kOn = 0.75f;
constexpr float kOff = 0.25f;

class EditorHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    plugin.reset(new SpyPlugin(EventRecorder::callback));
    ASSERT_TRUE(plugin->isComplete());
    editor = plugin->editor();
    ASSERT_NE(editor, nullptr);
    inspect(editor).setClock([this] { return ticks; });
    recorder.events.clear();
  }

  void TearDown() override {
    if (editor != nullptr && editor->isOpen()) editor->close();
    plugin.reset();
  }

  void openEditor() {
    ASSERT_TRUE(editor->open(nullptr));
    ASSERT_NE(inspect(editor).getPlot(), nullptr);
  }

  // Sets parameters as the host would, without recording.
  void hostSets(int32_t index, float value) {
    recorder.recording = false;
    plugin->setParameter(index, value);
    recorder.recording = true;
  }

  // Every band of both sets switched off (each keeping its kind).
  void switchAllBandsOff() {
    for (int b = 0; b < 8; ++b) {
      hostSets(kParamBandType + b, typeValue(3 + 7));
      hostSets(kParamBandType + 8 + b, typeValue(3 + 7));
    }
  }

  // One idle call `ms` after the previous clock reading.
  void idleAfter(uint32_t ms) {
    ticks += ms;
    editor->idle();
  }

  std::vector<EditorEvent>& events() { return recorder.events; }

  ScratchRegistry registry{editionRegistryKey().c_str()};
  EventRecorder recorder;
  uint32_t ticks = 100000;
  std::unique_ptr<SpyPlugin> plugin;
  Editor* editor = nullptr;
};
