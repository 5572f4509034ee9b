#include "presetsystem/CPresetSystemEditor.h"

#include <cstring>

#include "platform/gui/controls/CNewFileSelector.h"
#include "presetsystem/CPresetSystemEffect.h"
#include "presetsystem/PresetBlobReader.h"
#include "presetsystem/PresetBlobWriter.h"
#include "presetsystem/PresetName.h"
#include "presetsystem/PresetRegistry.h"

namespace {

struct FileType {
  const char* saveTitle;
  const char* loadTitle;
  const char* loadReversedTitle;
  const char* description;
  const char* extension;
};

const FileType kPresetFiles = {"Save preset", "Load preset", "Load preset (endian-reversed)", "Brantel Preset",
                               "brp"};
const FileType kBankFiles = {"Save bank", "Load bank", "Load bank (endian-reversed)", "Brantel Bank", "brb"};

bool isPresetIndex(VstInt32 index) { return static_cast<uint32_t>(index) < static_cast<uint32_t>(kPresetCount); }

}  // namespace

CPresetSystemEditor::CPresetSystemEditor(CPresetSystemEffect* effect, const char16_t* editionSubkey)
    : AEffGUIEditor(effect), presetEffect(effect), registryKey(presetRegistryKey(editionSubkey)) {
  currentDirectory(presetFolder, kPathBufferSize - 1);
  bankFileName[0] = 0;
  presetFileName[0] = 0;
}

CPresetSystemEditor::~CPresetSystemEditor() { saveCurrentPaths(); }

bool CPresetSystemEditor::open(void*) { return frame != nullptr && presetEffect != nullptr; }

void CPresetSystemEditor::close() {}

void CPresetSystemEditor::idle() { AEffGUIEditor::idle(); }

void CPresetSystemEditor::showPresetName(const char*) {}

void CPresetSystemEditor::setMenuEntryTitle(VstInt32, const char*) {}

void CPresetSystemEditor::selectMenuEntry(VstInt32) {}

void CPresetSystemEditor::loadDefaults() {
  loadDefaultBank();
  if (presetEffect != nullptr) presetEffect->selectPreset(0);
  loadDefaultPreset();
  loadCurrentPaths();
}

// ---- blobs ----

int32_t CPresetSystemEditor::makePreset(std::vector<uint8_t>& blob) {
  blob.clear();
  if (presetEffect == nullptr || presetEffect->getPresetTable() == nullptr) return 0;
  const VstInt32 c = presetEffect->getCurrentPreset();
  if (!isPresetIndex(c)) return 0;
  writePresetBlob(presetEffect->getPresetSystemId(), presetEffect->getPresetTable()[c],
                  presetEffect->savedParameters(), blob);
  return static_cast<int32_t>(blob.size());
}

int32_t CPresetSystemEditor::makeBank(std::vector<uint8_t>& blob) {
  blob.clear();
  if (presetEffect == nullptr || presetEffect->getPresetTable() == nullptr) return 0;
  writeBankBlob(presetEffect->getPresetSystemId(), presetEffect->getPresetTable(), presetEffect->getCurrentPreset(),
                presetEffect->savedParameters(), blob);
  return static_cast<int32_t>(blob.size());
}

bool CPresetSystemEditor::loadPreset(const uint8_t* records, size_t length, const PresetBlobHeader& header,
                                     bool swap) {
  if (presetEffect == nullptr || presetEffect->getPresetTable() == nullptr) return false;
  const VstInt32 c = presetEffect->getCurrentPreset();
  if (!isPresetIndex(c)) return false;
  PresetRecord& target = presetEffect->getPresetTable()[c];
  if (!readPresetRecords(records, length, header.recordCount, swap, presetEffect->getTemplatePreset(), target)) {
    return false;
  }
  applyLoadedPreset(c, true);
  return true;
}

bool CPresetSystemEditor::loadPresetOld(const uint8_t* data, size_t length, bool swap) {
  if (presetEffect == nullptr || presetEffect->getPresetTable() == nullptr) return false;
  const VstInt32 c = presetEffect->getCurrentPreset();
  if (!isPresetIndex(c)) return false;
  PresetRecord& target = presetEffect->getPresetTable()[c];
  if (!readOldPreset(data, length, swap, presetEffect->protectedParameters(), presetEffect->getTemplatePreset(),
                     target)) {
    return false;
  }
  applyLoadedPreset(c, true);
  return true;
}

bool CPresetSystemEditor::loadBank(const uint8_t* records, size_t length, const PresetBlobHeader& header,
                                   bool swap) {
  if (presetEffect == nullptr || presetEffect->getPresetTable() == nullptr) return false;
  PresetRecord* table = presetEffect->getPresetTable();
  if (!readBankRecords(records, length, header.recordCount, swap, presetEffect->getTemplatePreset(), table)) {
    return false;
  }
  for (VstInt32 p = 0; p < kPresetCount; ++p) setMenuEntryTitle(p, PresetNameText(table[p].name).c_str());
  applyLoadedPreset(isPresetIndex(header.currentPreset) ? header.currentPreset : 0, false);
  return true;
}

bool CPresetSystemEditor::loadBankOld(const uint8_t* data, size_t length, bool swap) {
  if (presetEffect == nullptr || presetEffect->getPresetTable() == nullptr) return false;
  PresetRecord* table = presetEffect->getPresetTable();
  if (!readOldBank(data, length, swap, presetEffect->protectedParameters(), presetEffect->getTemplatePreset(),
                   table)) {
    return false;
  }
  for (VstInt32 p = 0; p < kPresetCount; ++p) setMenuEntryTitle(p, PresetNameText(table[p].name).c_str());
  applyLoadedPreset(0, false);
  return true;
}

void CPresetSystemEditor::applyLoadedPreset(VstInt32 index, bool rename) {
  const PresetNameText name(presetEffect->getPresetTable()[index].name);
  selectMenuEntry(index);
  showPresetName(name.c_str());
  if (rename) presetEffect->setCurrentPresetName(name.c_str());
  presetEffect->selectPreset(index);
}

bool CPresetSystemEditor::loadStoredBlob(const StoredBlob& blob, BlobTarget target) {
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

void CPresetSystemEditor::loadFile(BlobTarget target, bool byteReversed) {
  if (frame == nullptr || presetEffect == nullptr) return;
  const FileType& type = target == BlobTarget::Bank ? kBankFiles : kPresetFiles;
  CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectFile);
  if (selector == nullptr) return;
  selector->setTitle(byteReversed ? type.loadReversedTitle : type.loadTitle);
  selector->setInitialDirectory(presetFolder);
  selector->setDefaultExtension(CFileExtension(type.description, type.extension));
  selector->setAllowMultiFileSelection(false);
  std::string path;
  if (selector->runModal() && selector->getNumSelectedFiles() == 1) path = selector->getSelectedFile(0);
  selector->forget();
  if (path.empty()) return;

  char* fileName = target == BlobTarget::Bank ? bankFileName : presetFileName;
  if (!splitFilePath(path.c_str(), fileName, presetFolder)) return;
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, kMaxStoredBlobBytes, bytes) || bytes.size() <= 4) return;
  StoredBlob blob;
  if (recogniseStoredBlob(bytes.data(), bytes.size(), presetEffect->getPresetSystemId(), byteReversed,
                          StoredBlobSource::File, blob) != StoredBlobStatus::Recognised) {
    return;
  }
  // A bank load always ends on preset 0, whatever preset the bank named.
  if (loadStoredBlob(blob, target) && target == BlobTarget::Bank) applyLoadedPreset(0, false);
}

void CPresetSystemEditor::saveFile(BlobTarget target) {
  if (frame == nullptr || presetEffect == nullptr) return;
  const FileType& type = target == BlobTarget::Bank ? kBankFiles : kPresetFiles;
  char* fileName = target == BlobTarget::Bank ? bankFileName : presetFileName;
  CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile);
  if (selector == nullptr) return;
  selector->setTitle(type.saveTitle);
  selector->setInitialDirectory(presetFolder);
  selector->setDefaultSaveName(fileName);
  selector->setDefaultExtension(CFileExtension(type.description, type.extension));
  std::string path;
  if (selector->runModal() && selector->getNumSelectedFiles() == 1) path = selector->getSelectedFile(0);
  selector->forget();
  if (path.empty() || !splitFilePath(path.c_str(), fileName, presetFolder)) return;

  // The whole blob exists before the file is touched; the old file is
  // replaced only by a complete new one.
  std::vector<uint8_t> blob;
  const int32_t size = target == BlobTarget::Bank ? makeBank(blob) : makePreset(blob);
  if (size > 0) writeFileReplacing(path, blob);
}

void CPresetSystemEditor::loadPresetFile(bool byteReversed) { loadFile(BlobTarget::Preset, byteReversed); }
void CPresetSystemEditor::loadBankFile(bool byteReversed) { loadFile(BlobTarget::Bank, byteReversed); }
void CPresetSystemEditor::savePresetFile() { saveFile(BlobTarget::Preset); }
void CPresetSystemEditor::saveBankFile() { saveFile(BlobTarget::Bank); }

// ---- registry ----

void CPresetSystemEditor::storePresetBlob(const char16_t* name) {
  std::vector<uint8_t> blob;
  if (makePreset(blob) > 0) storeRegistryBlob(registryKey, name, blob);
}

bool CPresetSystemEditor::loadRegistryBlob(const char16_t* name, BlobTarget target) {
  if (presetEffect == nullptr) return false;
  std::vector<uint8_t> bytes;
  if (!readRegistryBlob(registryKey, name, bytes)) return false;
  StoredBlob blob;
  if (recogniseStoredBlob(bytes.data(), bytes.size(), presetEffect->getPresetSystemId(), false,
                          StoredBlobSource::RegistryValue, blob) != StoredBlobStatus::Recognised) {
    return false;
  }
  return loadStoredBlob(blob, target);
}

void CPresetSystemEditor::storeDefaultPreset() { storePresetBlob(kRegDefaultPreset); }
void CPresetSystemEditor::storeMemoA() { storePresetBlob(kRegMemoA); }
void CPresetSystemEditor::storeMemoB() { storePresetBlob(kRegMemoB); }

void CPresetSystemEditor::storeDefaultBank() {
  std::vector<uint8_t> blob;
  if (makeBank(blob) > 0) storeRegistryBlob(registryKey, kRegDefaultBank, blob);
}

void CPresetSystemEditor::clearDefaultPreset() { deleteRegistryValue(registryKey, kRegDefaultPreset); }
void CPresetSystemEditor::clearDefaultBank() { deleteRegistryValue(registryKey, kRegDefaultBank); }

void CPresetSystemEditor::loadDefaultPreset() { loadRegistryBlob(kRegDefaultPreset, BlobTarget::Preset); }
void CPresetSystemEditor::recallMemoA() { loadRegistryBlob(kRegMemoA, BlobTarget::Preset); }
void CPresetSystemEditor::recallMemoB() { loadRegistryBlob(kRegMemoB, BlobTarget::Preset); }
void CPresetSystemEditor::loadDefaultBank() { loadRegistryBlob(kRegDefaultBank, BlobTarget::Bank); }

void CPresetSystemEditor::saveCurrentPaths() {
  const RegistryText texts[] = {
      {kRegCurrDir, presetFolder}, {kRegCurrBank, bankFileName}, {kRegCurrPreset, presetFileName}};
  storeRegistryTexts(registryKey, texts, 3);
}

void CPresetSystemEditor::loadCurrentPaths() {
  readRegistryText(registryKey, kRegCurrDir, presetFolder, kPathBufferSize);
  readRegistryText(registryKey, kRegCurrBank, bankFileName, kPathBufferSize);
  readRegistryText(registryKey, kRegCurrPreset, presetFileName, kPathBufferSize);
}
