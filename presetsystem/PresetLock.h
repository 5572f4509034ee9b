// Holds an effect's preset lock for the scope it lives in (what the lock
// guards and where it stands in the lock order: CPresetSystemEffect.h). The
// lock is recursive: a scope inside another on the same thread only counts
// one level more. When the thread's outermost scope ends, the lock is
// released and then the notices queued under it are delivered.
#pragma once

class CPresetSystemEffect;

class PresetLock {
 public:
  // A null effect holds nothing.
  explicit PresetLock(CPresetSystemEffect* effect);
  ~PresetLock();
  PresetLock(const PresetLock&) = delete;
  PresetLock& operator=(const PresetLock&) = delete;

 private:
  CPresetSystemEffect* effect;
};
