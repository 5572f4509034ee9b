// The effect-side half of the preset system, between AudioEffectX and the
// effect: 21 presets of 94 normalised values and a name, the current preset,
// the single program the host sees (program 0, whose name and values are the
// current preset's) and the host chunk that carries all 21 presets.
//
// Every value the effect is given is stored into the current preset through
// setParameter; selectPreset applies a preset by feeding its 94 values one by
// one through the effect's setParameter. The chunk, the preset and bank files
// and the settings store's defaults and memories are the work of the preset
// storage (PresetStorage) that this class owns, so all of it works with no
// editor object and no window; the preset bar (CPresetSystemEditor) only
// shows what the storage loads.
//
// The preset lock. Hosts call from several threads at once (automation on one
// while the user loads a chunk on another), and the editor changes presets on
// its own thread. The preset lock (presetMutex, held through PresetLock)
// serialises every change and every read of the preset table, the current
// preset and applyingPreset: chunk loads and saves, preset selection, names,
// and every parameter write, which the effect makes under it as a whole (its
// own fields, then the current preset), so that the effect's values and the
// table always agree.
//
// Lock order, outermost first:
//   the editor's own mutex (its open, close and idle, which call into the
//   effect) and its control lock (the parameter mirror, which reads values)
//     -> the preset lock
//       -> the derived effect's own locks (the equaliser's design, FIR and
//          processing mutexes, in that order).
// The audio thread never takes the preset lock: it waits only on the
// equaliser's processing mutex, which is held no longer than before (the
// preset lock adds nothing inside it). Nothing leaves the effect while the
// preset lock is held: the editor's mirror, its plot-range refresh and the
// host's display update, edit bracket and automation reports are queued
// (PresetNotices.h) and delivered after the thread's outermost hold has
// ended. The only code run under the lock outside the effect is the preset
// system's own: the storage, which reads the settings store, and the preset
// bar it shows loads on, which updates its controls; neither waits for
// another thread. So no thread that holds the
// preset lock ever waits for a thread that waits for it, and the lock is
// waited for without a time limit.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/os/Mutex.h"
#include "platform/vst/AudioEffectX.h"
#include "presetsystem/ParameterMask.h"
#include "presetsystem/PresetNotices.h"
#include "presetsystem/PresetRecord.h"
#include "presetsystem/PresetStorage.h"

class CPresetSystemEffect : public AudioEffectX {
 public:
  explicit CPresetSystemEffect(audioMasterCallback audioMaster);
  ~CPresetSystemEffect() override;

  // ---- preset system operations (the effect overrides some) ----
  virtual VstInt32 getCurrentPreset();
  // Applies preset index (0..20; others are ignored): sets applyingPreset,
  // feeds its values 0..93 in order to setParameter, then tells the host
  // (updateDisplay, beginEdit and endEdit of parameter 0). An override calls
  // this first.
  virtual void selectPreset(VstInt32 index);
  // Renames the current preset (at most 23 characters stay) and tells the host.
  virtual void setCurrentPresetName(const char* name);
  virtual VstInt32 getPresetSystemId();
  // Copies the template over preset index.
  virtual void resetPreset(VstInt32 index);
  // The effect's save and load rules; they answer from the index alone and
  // give the same answer every time.
  virtual bool isExcludedFromSave(VstInt32 index) = 0;
  virtual bool isProtectedFromLoad(VstInt32 index) = 0;
  // The template becomes preset 0; then, once the storage is open
  // (openPresetStorage), it loads the defaults from the settings store.
  virtual void initPresetDefaults();
  virtual void fillFactoryBank();

  // ---- host interface ----
  void resume() override;
  // Stores the value into the current preset (index 0..93). Values outside
  // 0..1 are clamped; NaN keeps the stored value.
  void setParameter(VstInt32 index, float value) override;
  // The current preset's value; -1 outside 0..93.
  float getParameter(VstInt32 index) override;
  VstInt32 getProgram() override;
  void setProgram(VstInt32 program) override;
  void setProgramName(char* name) override;
  // At most 24 bytes: 23 characters of the current preset's name and a zero.
  void getProgramName(char* name) override;
  // The whole bank whatever isPreset says; 0 bytes when it cannot be made.
  VstInt32 getChunk(void** data, bool isPreset) override;
  // kChunkTaken (1) when the chunk was taken, kChunkRefused (0) when it was
  // refused (unknown ID or version, too short, or a bank or old chunk that its
  // loader refused); a refused chunk changes nothing.
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  VstInt32 processEvents(VstEvents* events) override;
  VstInt32 canDo(char* text) override;

  // The chunk of the old version; answers as setChunk.
  VstInt32 loadOldChunk(const void* data, VstInt32 byteSize, bool swap);

  // ---- the storage ----
  // Opens the storage on the settings store's key of registrySubkey (the
  // edition's, below "SOFTWARE\Brantel-sonics\"). The effect does this once,
  // where its defaults are to be loaded (the next initPresetDefaults).
  void openPresetStorage(const char16_t* registrySubkey) { presetStorage.open(registrySubkey); }
  PresetStorage& getPresetStorage() { return presetStorage; }

  // ---- for the editor side ----
  // The table, the template and the flag are read and written under the
  // preset lock (PresetLock).
  PresetRecord* getPresetTable() { return presetTable; }
  const PresetRecord& getTemplatePreset() const { return templatePreset; }
  bool isApplyingPreset() const { return applyingPreset; }
  // The save and load rules as sets of indices.
  ParameterMask savedParameters();
  ParameterMask protectedParameters();
  // False when the preset lock could not be made.
  bool hasPresetLock() const { return presetMutex != nullptr; }

 protected:
  // Notices queued under the preset lock, delivered after it (see above).
  void noticeMirror(VstInt32 index);
  void noticeAutomate(VstInt32 index);
  void noticeHost(HostNotice notice);
  void noticePresetApplied();
  // Runs on the thread whose outermost hold of the preset lock just ended,
  // with none of the effect's locks held. Here: the host notices in order,
  // then the automation reports with the values the effect holds now. An
  // effect with an editor overrides it to deliver the rest as well.
  virtual void deliverNotices(const PresetNotices& notices);
  // For the end of the effect's construction, while it holds the preset
  // lock: the host holds no effect until the entry point has returned it (a
  // host that finds its instance by the effect record has none before), and
  // then reads the program and values itself. So what construction queued for
  // the host (the start-up presets' display updates and edits) is never sent.
  void dropHostNotices() { pendingNotices.dropHostNotices(); }

  PresetRecord* presetTable;
  VstInt32 currentPreset;
  PresetRecord templatePreset;
  // Written under the preset lock; atomic because the effect's design steps
  // also read it on threads that need not hold that lock.
  std::atomic<bool> applyingPreset;
  uint8_t* chunkBuffer;
  VstInt32 chunkBufferSize;

 private:
  friend class PresetLock;
  void lockPresets();
  void unlockPresets();

  MutexHandle presetMutex;
  // Levels held by the owning thread; touched only by the owner.
  int32_t presetLockDepth;
  PresetNotices pendingNotices;  // under the preset lock
  // Made after the table and the lock, closed by the destructor.
  PresetStorage presetStorage;
};
