/*
 * Connects the effect's preset table to blobs kept in files and in the settings store. Saving
 * takes the current preset, or the whole table, under the preset lock and writes it as a blob.
 * Loading reads the bytes, recognises the blob against the effect's ID, dispatches on its kind to
 * the new or old reader, and applies the result under one hold of the lock. The last folder and
 * file names live in fixed buffers and are written back to the store only when they have changed.
 * Until open is called, every settings-store method does nothing.
 */
#include "presetsystem/PresetStorage.h"

#include <cstring>

#include "presetsystem/CPresetSystemEffect.h"
#include "presetsystem/PresetBlobReader.h"
#include "presetsystem/PresetBlobWriter.h"
#include "presetsystem/PresetLock.h"
#include "presetsystem/PresetName.h"
#include "presetsystem/PresetRegistry.h"

namespace {
// The unsigned cast turns negative indices into large values, so one comparison checks 0 <= index
// < 21.
bool isPresetIndex(int32_t index) { return static_cast<uint32_t>(index) < static_cast<uint32_t>(kPresetCount); }

// A stored text replaces a field only when it was read: an absent value keeps
// the field's default.
void loadStoredText(const std::u16string& key, const char16_t* name, char* field) {
  char text[kPathBufferSize];
  if (readRegistryText(key, name, text, sizeof text)) std::memcpy(field, text, sizeof text);
}
}  // namespace

PresetStorage::PresetStorage(CPresetSystemEffect& effect) : effect(effect) {
  // One byte is held back so the folder always fits with its terminator.
  currentDirectory(presetFolder, kPathBufferSize - 1);
  bankFileName[0] = 0;
  presetFileName[0] = 0;
}

void PresetStorage::open(const char16_t* registrySubkey) {
  registryKey = presetRegistryKey(registrySubkey);
  opened = true;
}

void PresetStorage::close() {
  // Names that could not be stored earlier get one more try before the storage closes.
  if (opened) saveCurrentPaths();
  opened = false;
}

void PresetStorage::showPresetName(const char* name) {
  if (presetBar != nullptr) presetBar->showPresetName(name);
}

void PresetStorage::loadDefaults() {
  if (!opened) return;
  // The defaults are loaded and applied as one change.
  PresetLock lock(&effect);
  // The default bank comes first; preset 0 is then selected so that the default preset, which
  // loads into the current slot, overwrites slot 0.
  loadDefaultBank();
  effect.selectPreset(0);
  loadDefaultPreset();
  loadCurrentPaths();
}

// ---- blobs ----

int32_t PresetStorage::makePreset(std::vector<uint8_t>& blob) {
  blob.clear();
  PresetLock lock(&effect);
  if (effect.getPresetTable() == nullptr) return 0;
  const int32_t c = effect.getCurrentPreset();
  if (!isPresetIndex(c)) return 0;
  // Only the current preset is written, together with the parameter mask from savedParameters.
  writePresetBlob(effect.getPresetSystemId(), effect.getPresetTable()[c], effect.savedParameters(), blob);
  // The answer is the blob's size; 0 means there was nothing to save.
  return static_cast<int32_t>(blob.size());
}

int32_t PresetStorage::makeBank(std::vector<uint8_t>& blob) {
  blob.clear();
  PresetLock lock(&effect);
  if (effect.getPresetTable() == nullptr) return 0;
  writeBankBlob(effect.getPresetSystemId(), effect.getPresetTable(), effect.getCurrentPreset(),
                effect.savedParameters(), blob);
  return static_cast<int32_t>(blob.size());
}

bool PresetStorage::loadPreset(const uint8_t* records, size_t length, const PresetBlobHeader& header, bool swap) {
  // Every loader reads into the table and applies the result under one hold
  // of the preset lock.
  PresetLock lock(&effect);
  if (effect.getPresetTable() == nullptr) return false;
  const int32_t c = effect.getCurrentPreset();
  if (!isPresetIndex(c)) return false;
  PresetRecord& target = effect.getPresetTable()[c];
  // The reader fills the current slot, using the template preset; on failure nothing is applied.
  if (!readPresetRecords(records, length, header.recordCount, swap, effect.getTemplatePreset(), target)) return false;
  // true: the effect's current preset also takes the loaded name.
  applyLoadedPreset(c, true);
  return true;
}

bool PresetStorage::loadPresetOld(const uint8_t* data, size_t length, bool swap) {
  PresetLock lock(&effect);
  if (effect.getPresetTable() == nullptr) return false;
  const int32_t c = effect.getCurrentPreset();
  if (!isPresetIndex(c)) return false;
  PresetRecord& target = effect.getPresetTable()[c];
  // The old format passes the effect's protected parameters on to the reader.
  if (!readOldPreset(data, length, swap, effect.protectedParameters(), effect.getTemplatePreset(), target)) {
    return false;
  }
  applyLoadedPreset(c, true);
  return true;
}

bool PresetStorage::loadBank(const uint8_t* records, size_t length, const PresetBlobHeader& header, bool swap) {
  PresetLock lock(&effect);
  PresetRecord* table = effect.getPresetTable();
  if (table == nullptr) return false;
  if (!readBankRecords(records, length, header.recordCount, swap, effect.getTemplatePreset(), table)) return false;
  // The menu entries are retitled from the whole newly loaded table.
  retitleMenu();
  // A stored current preset outside 0..20 falls back to preset 0.
  applyLoadedPreset(isPresetIndex(header.currentPreset) ? header.currentPreset : 0, false);
  return true;
}

bool PresetStorage::loadBankOld(const uint8_t* data, size_t length, bool swap) {
  PresetLock lock(&effect);
  PresetRecord* table = effect.getPresetTable();
  if (table == nullptr) return false;
  if (!readOldBank(data, length, swap, effect.protectedParameters(), effect.getTemplatePreset(), table)) {
    return false;
  }
  retitleMenu();
  applyLoadedPreset(0, false);
  return true;
}

void PresetStorage::retitleMenu() {
  if (presetBar == nullptr) return;
  const PresetRecord* table = effect.getPresetTable();
  for (int32_t p = 0; p < kPresetCount; ++p) presetBar->setMenuEntryTitle(p, PresetNameText(table[p].name).c_str());
}

// Updates the preset bar first, renames the effect's preset only when asked (single-preset loads),
// and selects the preset last.
void PresetStorage::applyLoadedPreset(int32_t index, bool rename) {
  const PresetNameText name(effect.getPresetTable()[index].name);
  if (presetBar != nullptr) {
    presetBar->selectMenuEntry(index);
    presetBar->showPresetName(name.c_str());
  }
  if (rename) effect.setCurrentPresetName(name.c_str());
  effect.selectPreset(index);
}

// Dispatches on target and kind together, so a preset blob given for a bank, or the reverse,
// answers false.
bool PresetStorage::loadStoredBlob(const StoredBlob& blob, BlobTarget target) {
  if (target == BlobTarget::Preset) {
    if (blob.kind == kBlobKindOldPreset) return loadPresetOld(blob.body, blob.bodyLength, blob.swap);
    if (blob.kind == kBlobKindPreset) return loadPreset(blob.body, blob.bodyLength, blob.header, blob.swap);
  } else {
    if (blob.kind == kBlobKindOldBank) return loadBankOld(blob.body, blob.bodyLength, blob.swap);
    if (blob.kind == kBlobKindBank) return loadBank(blob.body, blob.bodyLength, blob.header, blob.swap);
  }
  return false;
}

// ---- files ----

namespace {
// Whether a stored blob's kind is one of a preset's, or one of a bank's.
bool isPresetKind(uint8_t kind) { return kind == kBlobKindOldPreset || kind == kBlobKindPreset; }
bool isBankKind(uint8_t kind) { return kind == kBlobKindOldBank || kind == kBlobKindBank; }
// Why a path the storage cannot split was refused: a dialog's paths always
// have a folder and a name, so it is their length.
FileProblem unsplitPathProblem(const std::string& path, FileProblem otherwise) {
  // For example, a 300-byte path gives PathOverLimit; a shorter one gets the otherwise reason.
  return path.size() >= kPathBufferSize ? FileProblem::PathOverLimit : otherwise;
}
}  // namespace

bool PresetStorage::loadFile(const std::string& path, BlobTarget target, bool byteReversed, FileProblem* problem) {
  FileProblem unused;
  FileProblem& why = problem != nullptr ? *problem : unused;
  why = FileProblem::None;
  // The path is remembered before the file is read, so the dialog reopens in this folder even when
  // the load fails.
  if (!rememberPath(path, target)) {
    why = unsplitPathProblem(path, FileProblem::CannotRead);
    return false;
  }
  std::vector<uint8_t> bytes;
  why = readWholeFile(path, kMaxStoredBlobBytes, bytes);
  // Files of 1 to 4 bytes are too short for any blob and count as damaged.
  if (why == FileProblem::None && bytes.size() <= 4) why = bytes.empty() ? FileProblem::Empty : FileProblem::Damaged;
  if (why != FileProblem::None) return false;
  StoredBlob blob;
  const StoredBlobStatus status = recogniseStoredBlob(bytes.data(), bytes.size(), effect.getPresetSystemId(),
                                                      byteReversed, StoredBlobSource::File, blob);
  if (status != StoredBlobStatus::Recognised) {
    why = status == StoredBlobStatus::ForeignId ? FileProblem::NotOurs : FileProblem::Damaged;
    return false;
  }
  // Worked out before loading, so that a failed load can say whether the file belongs to the other
  // dialog.
  const bool otherKind = target == BlobTarget::Bank ? isPresetKind(blob.kind) : isBankKind(blob.kind);
  // A bank load always ends on preset 0 (one change: the preset lock is held
  // only now, after the file was read).
  PresetLock lock(&effect);
  if (loadStoredBlob(blob, target)) {
    // The bank loader first applies the bank's stored current preset; this second call ends every
    // bank load from a file on preset 0.
    if (target == BlobTarget::Bank) applyLoadedPreset(0, false);
  } else {
    // The answer stays true once the file was read and recognised; why carries the outcome of
    // applying it.
    why = otherKind ? FileProblem::WrongKind : FileProblem::Damaged;
  }
  return true;
}

bool PresetStorage::saveFile(const std::string& path, BlobTarget target, FileProblem* problem) {
  FileProblem unused;
  FileProblem& why = problem != nullptr ? *problem : unused;
  if (!rememberPath(path, target)) {
    why = unsplitPathProblem(path, FileProblem::CannotWrite);
    return false;
  }
  std::vector<uint8_t> blob;
  const int32_t size = target == BlobTarget::Bank ? makeBank(blob) : makePreset(blob);
  // A size of 0 (no table, or no valid current preset) is reported as CannotWrite.
  why = size > 0 ? writeFileReplacing(path, blob) : FileProblem::CannotWrite;
  return why == FileProblem::None;
}

// ---- the settings store ----

void PresetStorage::storeBlob(const char16_t* name, BlobTarget target) {
  if (!opened) return;
  std::vector<uint8_t> blob;
  const int32_t size = target == BlobTarget::Bank ? makeBank(blob) : makePreset(blob);
  if (size > 0) storeRegistryBlob(registryKey, name, blob);
}

bool PresetStorage::loadRegistryBlob(const char16_t* name, BlobTarget target) {
  if (!opened) return false;
  std::vector<uint8_t> bytes;
  if (!readRegistryBlob(registryKey, name, bytes)) return false;
  StoredBlob blob;
  // Values from the settings store are never read as byte-reversed.
  if (recogniseStoredBlob(bytes.data(), bytes.size(), effect.getPresetSystemId(), false,
                          StoredBlobSource::RegistryValue, blob) != StoredBlobStatus::Recognised) {
    return false;
  }
  return loadStoredBlob(blob, target);
}

void PresetStorage::storeDefaultPreset() { storeBlob(kRegDefaultPreset, BlobTarget::Preset); }
void PresetStorage::storeDefaultBank() { storeBlob(kRegDefaultBank, BlobTarget::Bank); }
void PresetStorage::storeMemoA() { storeBlob(kRegMemoA, BlobTarget::Preset); }
void PresetStorage::storeMemoB() { storeBlob(kRegMemoB, BlobTarget::Preset); }

void PresetStorage::clearDefaultPreset() {
  if (opened) deleteRegistryValue(registryKey, kRegDefaultPreset);
}

void PresetStorage::clearDefaultBank() {
  if (opened) deleteRegistryValue(registryKey, kRegDefaultBank);
}

void PresetStorage::loadDefaultPreset() { loadRegistryBlob(kRegDefaultPreset, BlobTarget::Preset); }
void PresetStorage::loadDefaultBank() { loadRegistryBlob(kRegDefaultBank, BlobTarget::Bank); }
void PresetStorage::recallMemoA() { loadRegistryBlob(kRegMemoA, BlobTarget::Preset); }
void PresetStorage::recallMemoB() { loadRegistryBlob(kRegMemoB, BlobTarget::Preset); }

bool PresetStorage::rememberPath(const std::string& path, BlobTarget target) {
  // The name goes to the buffer for this target, while the folder buffer is shared by presets and
  // banks; a refused split leaves both unchanged.
  if (!splitFilePath(path.c_str(), fileNameFor(target), presetFolder)) return false;
  folderChanged = true;
  (target == BlobTarget::Bank ? bankNameChanged : presetNameChanged) = true;
  saveCurrentPaths();
  return true;
}

void PresetStorage::saveCurrentPaths() {
  if (!opened) return;
  // Only what this instance changed: another instance (or process) sharing
  // the store may have stored newer names meanwhile.
  RegistryText texts[3];
  size_t count = 0;
  if (folderChanged) texts[count++] = {kRegCurrDir, presetFolder};
  if (bankNameChanged) texts[count++] = {kRegCurrBank, bankFileName};
  if (presetNameChanged) texts[count++] = {kRegCurrPreset, presetFileName};
  // What could not be stored is tried again when the storage closes.
  if (count > 0 && storeRegistryTexts(registryKey, texts, count)) {
    // The flags are cleared only when every text was stored, so a partial failure writes all three
    // again later.
    folderChanged = bankNameChanged = presetNameChanged = false;
  }
}

void PresetStorage::loadCurrentPaths() {
  if (!opened) return;
  // Each value is read on its own, so a missing one keeps its current buffer.
  loadStoredText(registryKey, kRegCurrDir, presetFolder);
  loadStoredText(registryKey, kRegCurrBank, bankFileName);
  loadStoredText(registryKey, kRegCurrPreset, presetFileName);
}
