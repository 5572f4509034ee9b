#include "EditorDriver.h"

#include <chrono>

#include "CallbackLog.h"
#include "EditorWindow.h"
#include "HostError.h"
#include "HostedEffect.h"
#include "platform/gui/core/PngWriter.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

void sleepMs(int milliseconds) {
  if (milliseconds <= 0) return;
#ifdef _WIN32
  Sleep(static_cast<DWORD>(milliseconds));
#else
  timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&pause, &pause) != 0) {
  }
#endif
}

using Clock = std::chrono::steady_clock;

int elapsedMs(Clock::time_point since) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

EditorDriver::EditorDriver(HostedEffect& effect, EditorWindow& window, CallbackLog& log)
    : effect_(effect), window_(window), log_(log) {}

EditorDriver::~EditorDriver() {
  if (open_) close();
}

VstIntPtr EditorDriver::open() {
  const VstIntPtr answer = effect_.dispatch(effEditOpen, 0, 0, window_.parentHandle());
  if (answer == 0) throw HostError(kExitEffectRefused, "the effect refused to open its editor (effEditOpen answered 0)");
  open_ = true;
  return answer;
}

void EditorDriver::close() {
  effect_.dispatch(effEditClose);
  open_ = false;
}

bool EditorDriver::turn() {
  const Clock::time_point start = Clock::now();
  if (!window_.pumpEvents()) alive_ = false;
  if (open_) effect_.idleEditor();
  sleepMs(kIdleIntervalMs - elapsedMs(start));
  return alive_;
}

bool EditorDriver::turns(int count) {
  for (int i = 0; i < count && alive_; ++i) turn();
  return alive_;
}

bool EditorDriver::waitMs(int milliseconds) {
  const Clock::time_point start = Clock::now();
  while (alive_ && elapsedMs(start) < milliseconds) turn();
  return alive_;
}

bool EditorDriver::run(const ScriptCommand& c) {
  log_.scriptCommand(c.line, c.source);
  switch (c.action) {
    case ScriptAction::Click:
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      window_.setButton(c.button, true);
      window_.setButton(c.button, false);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    case ScriptAction::Press:
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      window_.setButton(c.button, true);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    case ScriptAction::Release:
      window_.movePointer(c.x, c.y);
      window_.setButton(c.button, false);
      window_.flushInput();
      return settle();
    case ScriptAction::Move:
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    case ScriptAction::Drag: {
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      window_.flushInput();
      if (!turns(kDragStepTurns)) return false;
      window_.setButton(c.button, true);
      window_.flushInput();
      if (!turns(kDragStepTurns)) return false;
      for (int i = 1; i <= c.steps; ++i) {
        // Even steps, the last one exactly at the end point.
        const long x = c.x + static_cast<long>(c.x1 - c.x) * i / c.steps;
        const long y = c.y + static_cast<long>(c.y1 - c.y) * i / c.steps;
        window_.movePointer(static_cast<int>(x), static_cast<int>(y));
        window_.flushInput();
        if (!turns(kDragStepTurns)) return false;
      }
      window_.setButton(c.button, false);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    }
    case ScriptAction::Wheel:
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      window_.wheel(c.notches);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    case ScriptAction::Key:
      window_.holdModifiers(c.modifiers);
      window_.key(c.text);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    case ScriptAction::Type:
      window_.typeText(c.text);
      window_.flushInput();
      return settle();
    case ScriptAction::Wait:
      return waitMs(c.amount);
    case ScriptAction::Idle:
      return turns(c.amount);
    case ScriptAction::Param:
      effect_.setParameter(c.index, c.value);
      return alive_;
    case ScriptAction::Shot: {
      if (!settle()) return false;
      const PixelImage image = window_.capture();
      if (!writePng(image, c.text)) throw HostError(kExitUsage, "cannot write '" + c.text + "'");
      ++shots_;
      return alive_;
    }
    case ScriptAction::Close:
      close();
      return settle();
    case ScriptAction::Open:
      open();
      return settle();
  }
  return alive_;
}
