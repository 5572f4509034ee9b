#include "presetsystem/CPresetSystemEditor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gui/controls/CMessageBox.h"
#include "platform/gui/controls/CNewFileSelector.h"
#include "platform/gui/controls/COptionMenu.h"
#include "platform/gui/controls/CTextEdit.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFontDesc.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/PlatformFrame.h"
#include "platform/os/shell_open.h"
#include "presetsystem/CPSKickButton.h"
#include "presetsystem/CPSOnOffButton.h"
#include "presetsystem/CPSRockerSwitch.h"
#include "presetsystem/CPresetSystemEffect.h"
#include "presetsystem/CSaveLoadButton.h"
#include "presetsystem/ManualMessage.h"
#include "presetsystem/PresetBlobReader.h"
#include "presetsystem/PresetBarLayout.h"
#include "presetsystem/PresetBlobWriter.h"
#include "presetsystem/PresetLock.h"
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

CRect toRect(const PresetBarRect& r) { return CRect(r.left, r.top, r.right, r.bottom); }

// The names the bar shows: at most the 24 bytes of a name field.
std::string cutToNameLength(const char* text) {
  std::string name = text != nullptr ? text : "";
  if (name.size() > static_cast<size_t>(kPresetNameSize)) name.resize(kPresetNameSize);
  return name;
}

}  // namespace

CPresetSystemEditor::CPresetSystemEditor(CPresetSystemEffect* effect, const char16_t* editionSubkey)
    : AEffGUIEditor(effect),
      presetEffect(effect),
      registryKey(presetRegistryKey(editionSubkey)),
      presetNameField(nullptr),
      presetMenu(nullptr),
      presetRocker(nullptr),
      loadBankButton(nullptr),
      saveBankButton(nullptr),
      loadPresetButton(nullptr),
      savePresetButton(nullptr),
      defaultBankButton(nullptr),
      defaultPresetButton(nullptr),
      storeMemoAButton(nullptr),
      storeMemoBButton(nullptr),
      recallMemoAButton(nullptr),
      recallMemoBButton(nullptr),
      keyboardFocusButton(nullptr),
      manualButton(nullptr) {
  currentDirectory(presetFolder, kPathBufferSize - 1);
  bankFileName[0] = 0;
  presetFileName[0] = 0;
}

CPresetSystemEditor::~CPresetSystemEditor() {
  // A window the host never closed: the frame is released after this object
  // is gone, so the bar's controls must not report here any more.
  forgetPresetBar(true);
  saveCurrentPaths();
}

// ---- the preset bar ----

bool CPresetSystemEditor::open(void*) {
  // The bar is made under the preset lock: a load on another thread sees all
  // of it or none, and the names it shows are those of one table.
  PresetLock lock(presetEffect);
  // Controls of an earlier window are gone with its frame.
  forgetPresetBar(false);
  if (frame == nullptr || presetEffect == nullptr) return false;
  CBitmap* windowBackground = new CBitmap(kBitmapWindowBackground);
  addPresetNameField(windowBackground);
  addPresetMenu(windowBackground);
  addPresetBarButtons();
  windowBackground->forget();
  return true;
}

void CPresetSystemEditor::addPresetNameField(CBitmap* windowBackground) {
  // The field's height follows the font around the rectangle's vertical
  // centre.
  const CRect table = toRect(kPresetNameRect);
  const CCoord centre = (table.top + table.bottom) / 2;
  const CCoord fontSize = kPresetNameFontSize;
  const CRect rect(table.left, centre - fontSize / 2 - 2, table.right, centre + fontSize / 2 + 2);
  const PresetRecord* presets = presetEffect->getPresetTable();
  const VstInt32 current = presetEffect->getCurrentPreset();
  const PresetNameText name(presets != nullptr && isPresetIndex(current) ? presets[current].name
                                                                         : presetEffect->getTemplatePreset().name);
  presetNameField = new CTextEdit(rect, this, kTagPresetName, name.c_str(), windowBackground, 0);
  // The window background shows through: the field reads it at its own place.
  presetNameField->setBackOffset(CPoint(rect.left, rect.top));
  presetNameField->setBackColor(CColor(209, 227, 238, 255));
  CFontDesc* font = new CFontDesc("Arial", fontSize, 0);
  presetNameField->setFont(font);
  font->forget();
  presetNameField->setFontColor(CColor(36, 36, 32, 255));
  presetNameField->setFrameColor(CColor(36, 36, 32, 255));
  presetNameField->setHoriAlign(kCenterText);
  frame->addView(presetNameField);
}

void CPresetSystemEditor::addPresetMenu(CBitmap* windowBackground) {
  const CRect rect = toRect(kPresetMenuRect);
  presetMenu = new COptionMenu(rect, this, kTagPresetMenu, windowBackground, nullptr, 0);
  presetMenu->setBackOffset(CPoint(rect.left, rect.top));
  presetMenu->setNbItemsPerColumn(kPresetMenuItemsPerColumn);
  presetMenu->setStyle(kPresetMenuStyle);
  if (const PresetRecord* presets = presetEffect->getPresetTable()) {
    for (VstInt32 p = 0; p < kPresetCount; ++p) presetMenu->addEntry(PresetNameText(presets[p].name).c_str());
    presetMenu->setCurrent(presetEffect->getCurrentPreset());
  }
  frame->addView(presetMenu);
}

void CPresetSystemEditor::addPresetBarButtons() {
  CBitmap* rockerBitmap = new CBitmap(kBitmapRocker);
  presetRocker = new CPSRockerSwitch(toRect(kPresetRockerRect), this, kTagPresetRocker,
                                     rockerBitmap->getHeight() / kRockerFrames, rockerBitmap, CPoint(0, 0),
                                     kHorizontal);
  frame->addView(presetRocker);
  rockerBitmap->forget();

  for (const PresetBarButton& b : kPresetBarButtons) {
    CBitmap* bitmap = new CBitmap(b.bitmap);
    const CRect rect = toRect(b.rect);
    const CCoord frameHeight = bitmap->getHeight() / kButtonFrames;
    CControl* control = nullptr;
    switch (b.kind) {
      case PresetBarButtonKind::SaveLoad: {
        CSaveLoadButton* button = new CSaveLoadButton(rect, this, b.tag, frameHeight, bitmap, CPoint(0, 0));
        if (b.tag == kTagLoadBank) loadBankButton = button;
        if (b.tag == kTagSaveBank) saveBankButton = button;
        if (b.tag == kTagLoadPreset) loadPresetButton = button;
        if (b.tag == kTagSavePreset) savePresetButton = button;
        control = button;
        break;
      }
      case PresetBarButtonKind::Kick:
      case PresetBarButtonKind::DoubleClickKick: {
        const bool doubleClickOnly = b.kind == PresetBarButtonKind::DoubleClickKick;
        CPSKickButton* button = new CPSKickButton(rect, this, b.tag, frameHeight, bitmap, CPoint(0, 0),
                                                  doubleClickOnly);
        if (b.tag == kTagDefaultBank) defaultBankButton = button;
        if (b.tag == kTagDefaultPreset) defaultPresetButton = button;
        if (b.tag == kTagStoreMemoA) storeMemoAButton = button;
        if (b.tag == kTagStoreMemoB) storeMemoBButton = button;
        if (b.tag == kTagRecallMemoA) recallMemoAButton = button;
        if (b.tag == kTagRecallMemoB) recallMemoBButton = button;
        if (b.tag == kTagManual) manualButton = button;
        control = button;
        break;
      }
      case PresetBarButtonKind::OnOff:
        keyboardFocusButton = new CPSOnOffButton(rect, this, b.tag, bitmap, 0);
        // The stored choice, from which the editor's frame starts too.
        keyboardFocusButton->setValue(readKeyboardFocus(registryKey) ? 1.0f : 0.0f);
        control = keyboardFocusButton;
        break;
    }
    frame->addView(control);
    bitmap->forget();
  }
}

void CPresetSystemEditor::close() {
  // A load on another thread has finished with the bar's controls before they
  // are forgotten (and then released with the frame).
  PresetLock lock(presetEffect);
  forgetPresetBar(false);
}

void CPresetSystemEditor::forgetPresetBar(bool detach) {
  CControl* controls[] = {presetNameField,   presetMenu,        presetRocker,      loadBankButton,
                          saveBankButton,    loadPresetButton,  savePresetButton,  defaultBankButton,
                          defaultPresetButton, storeMemoAButton, storeMemoBButton, recallMemoAButton,
                          recallMemoBButton, keyboardFocusButton, manualButton};
  if (detach && frame != nullptr) {
    for (CControl* c : controls) {
      if (c != nullptr && frame->isChild(c)) c->setListener(nullptr);
    }
  }
  presetNameField = nullptr;
  presetMenu = nullptr;
  presetRocker = nullptr;
  loadBankButton = saveBankButton = loadPresetButton = savePresetButton = nullptr;
  defaultBankButton = defaultPresetButton = nullptr;
  storeMemoAButton = storeMemoBButton = recallMemoAButton = recallMemoBButton = nullptr;
  keyboardFocusButton = nullptr;
  manualButton = nullptr;
}

void CPresetSystemEditor::idle() { AEffGUIEditor::idle(); }

void CPresetSystemEditor::valueChanged(CControl* control) {
  if (presetEffect == nullptr || control == nullptr) return;
  const float value = control->getValue();
  switch (control->getTag()) {
    case kTagPresetName:
      renameCurrentPreset(control);
      break;
    case kTagPresetRocker: {
      if (value == 0.0f) break;
      PresetLock lock(presetEffect);
      VstInt32 i = presetEffect->getCurrentPreset();
      i = value > 0.0f ? std::min<VstInt32>(i + 1, kPresetCount - 1) : std::max<VstInt32>(i - 1, 0);
      const PresetRecord* presets = presetEffect->getPresetTable();
      if (presets == nullptr || !isPresetIndex(i)) break;
      const PresetNameText name(presets[i].name);
      choosePreset(i, name.c_str());
      break;
    }
    case kTagLoadBank:
      loadBankFile(value == 0.5f);
      break;
    case kTagSaveBank:
      saveBankFile();
      break;
    case kTagLoadPreset:
      loadPresetFile(value == 0.5f);
      break;
    case kTagSavePreset:
      savePresetFile();
      break;
    case kTagPresetMenu: {
      if (!control->isTypeOf("COptionMenu")) break;
      PresetLock lock(presetEffect);
      COptionMenu* menu = static_cast<COptionMenu*>(control);
      const VstInt32 i = static_cast<VstInt32>(value + 0.5f);
      if (!isPresetIndex(i) || menu->getEntry(i) == nullptr) break;
      const std::string title = menu->getEntry(i)->getTitle();
      choosePreset(i, title.c_str());
      break;
    }
    case kTagDefaultBank:
      if (value < 0.75f) {
        clearDefaultBank();
      } else {
        storeDefaultBank();
      }
      break;
    case kTagDefaultPreset:
      if (value < 0.75f) {
        clearDefaultPreset();
      } else {
        storeDefaultPreset();
      }
      break;
    case kTagStoreMemoA:
      storeMemoA();
      break;
    case kTagStoreMemoB:
      storeMemoB();
      break;
    case kTagRecallMemoA:
      recallMemoA();
      break;
    case kTagRecallMemoB:
      recallMemoB();
      break;
    case kTagKeyboardFocus: {
      const bool on = value != 0.0f;
      setFrameKeyboardFocus(on);
      writeKeyboardFocus(registryKey, on);
      break;
    }
    case kTagManual:
      openUserManual();
      break;
    default:
      break;
  }
}

void CPresetSystemEditor::renameCurrentPreset(CControl* control) {
  if (!control->isTypeOf("CTextEdit")) return;
  PresetLock lock(presetEffect);
  CTextEdit* field = static_cast<CTextEdit*>(control);
  const std::string name = cutToNameLength(field->getText());
  field->setText(name.c_str());
  if (presetMenu != nullptr && presetMenu->getCurrent() != nullptr) presetMenu->getCurrent()->setTitle(name.c_str());
  presetEffect->setCurrentPresetName(name.c_str());
}

void CPresetSystemEditor::choosePreset(VstInt32 index, const char* name) {
  // Applied and renamed as one change.
  PresetLock lock(presetEffect);
  // The name may live in the table or the menu, which the steps below change.
  const std::string shown = name != nullptr ? name : "";
  if (presetMenu != nullptr) presetMenu->setCurrent(index);
  if (presetNameField != nullptr) presetNameField->setText(shown.c_str());
  presetEffect->selectPreset(index);
  presetEffect->setCurrentPresetName(shown.c_str());
}

void CPresetSystemEditor::setFrameKeyboardFocus(bool) {}

intptr_t CPresetSystemEditor::openDocument(void* window, const char16_t* path) {
  return shellOpenDocument(window, path);
}

void CPresetSystemEditor::openUserManual() {
  char16_t path[kManualPathLength + 1] = {};
  readManualPath(registryKey, path);
  // The frame's own window, else the one it lives in; none without a frame.
  void* window = nullptr;
  if (frame != nullptr) {
    PlatformFrame* own = frame->getPlatformFrame();
    window = own != nullptr && own->getNativeHandle() != nullptr ? own->getNativeHandle() : frame->getSystemWindow();
  }
  const ManualMessage message = manualMessageFor(openDocument(window, path));
  // The kit's message box: the system's on Windows, an in-window one on Linux.
  if (message.text != nullptr) showMessageBox(frame, message.text, message.caption);
  // The shell or the message box may have taken the mouse release.
  if (manualButton != nullptr) manualButton->setPressed(false);
}

void CPresetSystemEditor::showPresetName(const char* name) {
  if (presetNameField != nullptr) presetNameField->setText(name);
  if (presetMenu != nullptr && presetMenu->getCurrent() != nullptr) {
    presetMenu->getCurrent()->setTitle(name);
    presetMenu->setDirty(true);
  }
}

void CPresetSystemEditor::setMenuEntryTitle(VstInt32 entry, const char* title) {
  if (presetMenu != nullptr && presetMenu->getEntry(entry) != nullptr) {
    presetMenu->getEntry(entry)->setTitle(title);
    presetMenu->setDirty(true);
  }
}

void CPresetSystemEditor::selectMenuEntry(VstInt32 entry) {
  if (presetMenu != nullptr) presetMenu->setCurrent(entry);
}

void CPresetSystemEditor::loadDefaults() {
  loadDefaultBank();
  if (presetEffect != nullptr) presetEffect->selectPreset(0);
  loadDefaultPreset();
  loadCurrentPaths();
}

// ---- blobs ----

int32_t CPresetSystemEditor::makePreset(std::vector<uint8_t>& blob) {
  blob.clear();
  PresetLock lock(presetEffect);
  if (presetEffect == nullptr || presetEffect->getPresetTable() == nullptr) return 0;
  const VstInt32 c = presetEffect->getCurrentPreset();
  if (!isPresetIndex(c)) return 0;
  writePresetBlob(presetEffect->getPresetSystemId(), presetEffect->getPresetTable()[c],
                  presetEffect->savedParameters(), blob);
  return static_cast<int32_t>(blob.size());
}

int32_t CPresetSystemEditor::makeBank(std::vector<uint8_t>& blob) {
  blob.clear();
  PresetLock lock(presetEffect);
  if (presetEffect == nullptr || presetEffect->getPresetTable() == nullptr) return 0;
  writeBankBlob(presetEffect->getPresetSystemId(), presetEffect->getPresetTable(), presetEffect->getCurrentPreset(),
                presetEffect->savedParameters(), blob);
  return static_cast<int32_t>(blob.size());
}

bool CPresetSystemEditor::loadPreset(const uint8_t* records, size_t length, const PresetBlobHeader& header,
                                     bool swap) {
  // Every loader reads into the table and applies the result under one hold
  // of the preset lock.
  PresetLock lock(presetEffect);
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
  PresetLock lock(presetEffect);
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
  PresetLock lock(presetEffect);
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
  PresetLock lock(presetEffect);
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
  // A bank load always ends on preset 0, whatever preset the bank named (one
  // change: the dialog is over, the preset lock is held only now).
  {
    PresetLock lock(presetEffect);
    if (loadStoredBlob(blob, target) && target == BlobTarget::Bank) applyLoadedPreset(0, false);
  }
  // A bank dialog redraws the whole window.
  if (target == BlobTarget::Bank && frame != nullptr) frame->invalid();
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
