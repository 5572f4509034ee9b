#include "presetsystem/CPresetSystemEffect.h"

#include <cstring>
#include <new>
#include <vector>

#include "presetsystem/FactoryBank.h"
#include "presetsystem/HostValue.h"
#include "presetsystem/PresetBlobReader.h"
#include "presetsystem/PresetChunk.h"
#include "presetsystem/PresetLock.h"
#include "presetsystem/PresetName.h"
#include "presetsystem/StoredBlob.h"

namespace {
bool isPresetIndex(VstInt32 index) { return static_cast<uint32_t>(index) < static_cast<uint32_t>(kPresetCount); }
bool isValueIndex(VstInt32 index) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(kPresetParameterCount);
}
}  // namespace

CPresetSystemEffect::CPresetSystemEffect(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, 1, kPresetParameterCount),
      presetTable(nullptr),
      currentPreset(0),
      templatePreset(),
      applyingPreset(false),
      chunkBuffer(nullptr),
      chunkBufferSize(static_cast<VstInt32>(kChunkBufferSize)),
      presetMutex(createMutex()),
      presetLockDepth(0),
      presetStorage(*this) {
  programsAreChunks(true);
  chunkBuffer = new (std::nothrow) uint8_t[kChunkBufferSize];
  curProgram = 0;
  presetTable = new (std::nothrow) PresetRecord[kPresetCount];
  if (presetTable != nullptr) {
    std::memset(presetTable, 0, sizeof(PresetRecord) * kPresetCount);
    CPresetSystemEffect::fillFactoryBank();  // this class's own: the effect is not constructed yet
    templatePreset = presetTable[0];
  }
}

CPresetSystemEffect::~CPresetSystemEffect() {
  // The editor's preset bar leaves the storage before it goes.
  detachEditorAndEndEdits();
  // The last folder and file names go to the settings store while the table
  // and the lock still exist.
  presetStorage.close();
  delete[] presetTable;
  delete[] chunkBuffer;
  closeMutex(presetMutex);
}

// ---- the preset lock and its notices ----

void CPresetSystemEffect::lockPresets() {
  waitMutex(presetMutex, 0);  // without limit: see the lock order in the header
  ++presetLockDepth;
}

void CPresetSystemEffect::unlockPresets() {
  if (--presetLockDepth > 0) {
    releaseMutex(presetMutex);
    return;
  }
  // The outermost hold ends: take the notices, release, then deliver.
  const PresetNotices notices = pendingNotices;
  pendingNotices = PresetNotices();
  releaseMutex(presetMutex);
  if (!notices.empty()) deliverNotices(notices);
}

void CPresetSystemEffect::noticeMirror(VstInt32 index) {
  if (isValueIndex(index)) pendingNotices.mirror.set(static_cast<size_t>(index));
}

void CPresetSystemEffect::noticeAutomate(VstInt32 index) {
  if (isValueIndex(index)) pendingNotices.automate.set(static_cast<size_t>(index));
}

void CPresetSystemEffect::noticeHost(HostNotice notice) { pendingNotices.addHost(notice); }

void CPresetSystemEffect::noticePresetApplied() { pendingNotices.presetApplied = true; }

void CPresetSystemEffect::deliverNotices(const PresetNotices& notices) {
  // The host may delete the effect from inside any of these calls.
  const Liveness::Watch self = liveness();
  for (int32_t i = 0; i < notices.hostCount; ++i) {
    if (notices.host[i] == HostNotice::kDisplayUpdate) {
      updateDisplay();
    } else {
      // Left out while the user's own edit of parameter 0 is open, so that
      // the two brackets never overlap (AudioEffectX::announceEdit).
      announceEdit(0);
    }
    if (!self.alive()) return;
  }
  for (VstInt32 k = 0; k < kPresetParameterCount; ++k) {
    if (!notices.automate.test(static_cast<size_t>(k))) continue;
    callHost(audioMasterAutomate, k, 0, nullptr, getParameter(k));
    if (!self.alive()) return;
  }
}

// ---- presets ----

VstInt32 CPresetSystemEffect::getCurrentPreset() {
  PresetLock lock(this);
  return currentPreset;
}

void CPresetSystemEffect::selectPreset(VstInt32 index) {
  if (presetTable == nullptr || !isPresetIndex(index)) return;
  PresetLock lock(this);
  applyingPreset = true;
  curProgram = 0;
  currentPreset = index;
  for (VstInt32 k = 0; k < kPresetParameterCount; ++k) setParameter(k, presetTable[currentPreset].value[k]);
  // The host hears of it (updateDisplay, then beginEdit and endEdit of
  // parameter 0) once the lock is free.
  noticeHost(HostNotice::kDisplayUpdate);
  noticeHost(HostNotice::kPresetEdit);
  noticePresetApplied();
  applyingPreset = false;
}

void CPresetSystemEffect::setCurrentPresetName(const char* name) {
  PresetLock lock(this);
  curProgram = 0;
  if (name != nullptr && presetTable != nullptr) copyPresetName(presetTable[currentPreset].name, name);
  noticeHost(HostNotice::kDisplayUpdate);
}

VstInt32 CPresetSystemEffect::getPresetSystemId() { return cEffect.uniqueID; }

void CPresetSystemEffect::resetPreset(VstInt32 index) {
  PresetLock lock(this);
  if (presetTable != nullptr && isPresetIndex(index)) presetTable[index] = templatePreset;
}

void CPresetSystemEffect::initPresetDefaults() {
  PresetLock lock(this);
  if (presetTable != nullptr) templatePreset = presetTable[0];
  presetStorage.loadDefaults();
}

void CPresetSystemEffect::fillFactoryBank() {
  if (presetTable != nullptr) writeFactoryBank(presetTable);
}

void CPresetSystemEffect::resume() {}

void CPresetSystemEffect::setParameter(VstInt32 index, float value) {
  if (presetTable == nullptr || !isValueIndex(index)) return;
  PresetLock lock(this);
  float& stored = presetTable[currentPreset].value[index];
  stored = acceptHostValue(value, stored);
}

float CPresetSystemEffect::getParameter(VstInt32 index) {
  if (presetTable == nullptr || !isValueIndex(index)) return -1.0f;
  PresetLock lock(this);
  return presetTable[currentPreset].value[index];
}

VstInt32 CPresetSystemEffect::getProgram() { return 0; }

void CPresetSystemEffect::setProgram(VstInt32) {}

void CPresetSystemEffect::setProgramName(char* name) {
  if (name == nullptr || presetTable == nullptr) return;
  // At most 24 characters are taken from the host; 23 of them are stored and
  // the preset bar shows all 24.
  char cut[kPresetNameSize + 1] = {};
  for (int i = 0; i < kPresetNameSize && name[i] != 0; ++i) cut[i] = name[i];
  PresetLock lock(this);
  copyPresetName(presetTable[currentPreset].name, cut);
  presetStorage.showPresetName(cut);
}

void CPresetSystemEffect::getProgramName(char* name) {
  if (name == nullptr) return;
  if (presetTable == nullptr) {
    name[0] = 0;
    return;
  }
  PresetLock lock(this);
  writePresetNameForHost(presetTable[currentPreset].name, name);
}

VstInt32 CPresetSystemEffect::getChunk(void** data, bool) {
  if (chunkBuffer == nullptr || data == nullptr) return 0;
  // The whole bank as one state: no write comes between its records.
  PresetLock lock(this);
  std::memset(chunkBuffer, 0, kChunkBufferSize);
  storeWord(chunkBuffer, kChunkVersion);
  storeWord(chunkBuffer + 4, getPresetSystemId());
  std::vector<uint8_t> blob;
  const int32_t size = presetStorage.makeBank(blob);
  if (size <= 0 || static_cast<size_t>(size) > kChunkBufferSize - kChunkHeadSize) return 0;
  std::memcpy(chunkBuffer + kChunkHeadSize, blob.data(), static_cast<size_t>(size));
  *data = chunkBuffer;
  return static_cast<VstInt32>(kChunkHeadSize) + size;
}

VstInt32 CPresetSystemEffect::setChunk(void* data, VstInt32 byteSize, bool) {
  if (chunkBuffer == nullptr || presetTable == nullptr || data == nullptr || byteSize < 0) return kChunkRefused;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  const size_t length = static_cast<size_t>(byteSize);
  if (length < kChunkHeadSize) return kChunkRefused;
  const int order = storedIdOrder(loadWord(bytes + 4), getPresetSystemId());
  if (order < 0) return kChunkRefused;
  const bool swap = order == 1;
  // Loaded and applied as a whole: no parameter write comes between the
  // table's new values and the effect's.
  PresetLock lock(this);
  const int32_t version = loadWord(bytes, swap);
  if (version == kOldChunkVersion) return loadOldChunk(data, byteSize, swap);
  if (version != kChunkVersion || length < kChunkHeadSize + kBlobHeaderSize) return kChunkRefused;
  // The header is brought into machine order on a copy; the host's data is
  // not changed. The blob's kind is not examined.
  uint8_t header[kBlobHeaderSize];
  std::memcpy(header, bytes + kChunkHeadSize, kBlobHeaderSize);
  if (swap) swapBlobHeader(header);
  const size_t recordsAt = kChunkHeadSize + kBlobHeaderSize;
  return presetStorage.loadBank(bytes + recordsAt, length - recordsAt, readBlobHeader(header), swap) ? kChunkTaken
                                                                                                    : kChunkRefused;
}

VstInt32 CPresetSystemEffect::loadOldChunk(const void* data, VstInt32 byteSize, bool swap) {
  if (presetTable == nullptr || data == nullptr || byteSize < 0) return kChunkRefused;
  PresetLock lock(this);
  int32_t current = 0;
  if (!readOldChunk(static_cast<const uint8_t*>(data), static_cast<size_t>(byteSize), swap, protectedParameters(),
                    templatePreset, presetTable, current)) {
    return kChunkRefused;
  }
  selectPreset(current);
  return kChunkTaken;
}

bool CPresetSystemEffect::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
  if (presetTable == nullptr || text == nullptr || !isPresetIndex(index)) return false;
  PresetLock lock(this);
  writePresetNameForHost(presetTable[index].name, text);
  return true;
}

VstInt32 CPresetSystemEffect::processEvents(VstEvents*) { return 0; }

VstInt32 CPresetSystemEffect::canDo(char*) { return 0; }

ParameterMask CPresetSystemEffect::savedParameters() {
  ParameterMask m;
  for (VstInt32 i = 0; i < kPresetParameterCount; ++i) m.set(static_cast<size_t>(i), !isExcludedFromSave(i));
  return m;
}

ParameterMask CPresetSystemEffect::protectedParameters() {
  ParameterMask m;
  for (VstInt32 i = 0; i < kPresetParameterCount; ++i) m.set(static_cast<size_t>(i), isProtectedFromLoad(i));
  return m;
}
