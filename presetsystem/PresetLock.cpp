/*
 * The constructor takes the effect's preset lock and the destructor gives it back, so a scope
 * holds it while the object lives.
 */
#include "presetsystem/PresetLock.h"

#include "presetsystem/CPresetSystemEffect.h"

PresetLock::PresetLock(CPresetSystemEffect* effect) : effect(effect) {
  if (effect != nullptr) effect->lockPresets();
}

PresetLock::~PresetLock() {
  if (effect != nullptr) effect->unlockPresets();
}
