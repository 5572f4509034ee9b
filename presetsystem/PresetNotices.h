// What the effect has to tell the host and its editor about changes made
// under the preset lock (CPresetSystemEffect.h). They are queued while the
// lock is held and delivered once the thread's outermost hold has ended, so
// that nothing leaves the effect while it holds a lock that a host or editor
// thread could be waiting for.
#pragma once

#include <cstdint>

#include "presetsystem/ParameterMask.h"

enum class HostNotice : uint8_t {
  kDisplayUpdate,  // program names and values changed (updateDisplay)
  kPresetEdit,     // a preset was applied: begin-edit and end-edit of parameter 0
};

struct PresetNotices {
  static constexpr int kMaxHostNotices = 16;

  // Stored parameter changes to mirror into the editor's controls.
  ParameterMask mirror;
  // Parameter changes to report to the host as automated.
  ParameterMask automate;
  // Host notices in the order they arose.
  HostNotice host[kMaxHostNotices] = {};
  int32_t hostCount = 0;
  // A preset was applied: the editor refreshes what follows a preset change.
  bool presetApplied = false;

  // Every host notice only says that something changed, so a full queue
  // drops a notice it already holds and otherwise lets it replace the last.
  void addHost(HostNotice notice) {
    if (hostCount < kMaxHostNotices) {
      host[hostCount++] = notice;
      return;
    }
    for (int32_t i = 0; i < hostCount; ++i) {
      if (host[i] == notice) return;
    }
    host[hostCount - 1] = notice;
  }

  // What the host would be told is left out; the editor's notices stay.
  void dropHostNotices() {
    automate.reset();
    hostCount = 0;
  }

  bool empty() const { return mirror.none() && automate.none() && hostCount == 0 && !presetApplied; }
};
