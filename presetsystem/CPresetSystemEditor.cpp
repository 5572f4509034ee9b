/*
 * Builds the preset bar on the editor's frame and routes its controls to the preset storage held
 * by the effect. open makes the name field, the preset menu, the rocker and the buttons under the
 * preset lock, keeping a pointer to each; close and the destructor clear those pointers through
 * forgetPresetBar. valueChanged picks the action by control tag: renaming, choosing a preset,
 * running file dialogs or calling the storage. Work that runs a modal loop checks a liveness watch
 * afterwards, since the host may delete the editor meanwhile, and once effectDetached has dropped
 * the effect every storage call does nothing.
 */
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
#include "platform/os/ShellOpen.h"
#include "presetsystem/CPSKickButton.h"
#include "presetsystem/CPSOnOffButton.h"
#include "presetsystem/CPSRockerSwitch.h"
#include "presetsystem/CPresetSystemEffect.h"
#include "presetsystem/CSaveLoadButton.h"
#include "presetsystem/ManualMessage.h"
#include "presetsystem/PresetBarLayout.h"
#include "presetsystem/PresetFileMessage.h"
#include "presetsystem/PresetLock.h"
#include "presetsystem/PresetName.h"
#include "presetsystem/PresetRegistry.h"

namespace {

// Titles, filter description and extension the file dialogs use for one kind of file, presets or
// banks.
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

// The unsigned cast turns a negative index into a huge number, so one comparison rejects both
// ends: -1 becomes 4294967295 and fails.
bool isPresetIndex(VstInt32 index) { return static_cast<uint32_t>(index) < static_cast<uint32_t>(kPresetCount); }

CRect toRect(const PresetBarRect& r) { return CRect(r.left, r.top, r.right, r.bottom); }

// The names the bar shows: at most the 24 bytes of a name field.
std::string cutToNameLength(const char* text) {
  // A null text gives an empty name; a longer text keeps its first kPresetNameSize characters.
  std::string name = text != nullptr ? text : "";
  if (name.size() > static_cast<size_t>(kPresetNameSize)) name.resize(kPresetNameSize);
  return name;
}

}  // namespace

// Every control pointer stays null until open builds the bar.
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
  // Registered with the effect's storage here and detached again in effectDetached or the
  // destructor.
  if (PresetStorage* s = storage()) s->attachBar(this);
}

CPresetSystemEditor::~CPresetSystemEditor() {
  // A window the host never closed: the frame is released after this object
  // is gone, so the bar's controls must not report here any more.
  forgetPresetBar(true);
  if (PresetStorage* s = storage()) s->detachBar(this);
}

// The storage is detached before presetEffect is cleared, because storage() finds it through the
// effect; afterwards every forwarding method does nothing and answers 0, false or an empty text.
void CPresetSystemEditor::effectDetached() {
  if (PresetStorage* s = storage()) s->detachBar(this);
  AEffGUIEditor::effectDetached();
  presetEffect = nullptr;
}

// Null once effectDetached has run; every forwarding method checks it.
PresetStorage* CPresetSystemEditor::storage() const {
  return presetEffect != nullptr ? &presetEffect->getPresetStorage() : nullptr;
}

// ---- the preset bar ----

bool CPresetSystemEditor::open(void*) {
  // The bar is made under the preset lock: a load on another thread sees all
  // of it or none, and the names it shows are those of one table.
  PresetLock lock(presetEffect);
  // Controls of an earlier window are gone with its frame.
  forgetPresetBar(false);
  // The lock is taken and old pointers cleared before this check, so a failed open leaves no
  // pointers to an earlier window's controls.
  if (frame == nullptr || presetEffect == nullptr) return false;
  // One background bitmap serves the name field and the menu; forget drops this function's own
  // reference once both are built.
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
  // Example: a table rectangle from 10 to 40 with font size 12 gives centre 25 and a field from 17
  // to 33.
  const CCoord centre = (table.top + table.bottom) / 2;
  const CCoord fontSize = kPresetNameFontSize;
  const CRect rect(table.left, centre - fontSize / 2 - 2, table.right, centre + fontSize / 2 + 2);
  const PresetRecord* presets = presetEffect->getPresetTable();
  const VstInt32 current = presetEffect->getCurrentPreset();
  // Shows the current preset's name, or the template preset's name when there is no table or the
  // current index is out of range.
  const PresetNameText name(presets != nullptr && isPresetIndex(current) ? presets[current].name
                                                                         : presetEffect->getTemplatePreset().name);
  presetNameField = new CTextEdit(rect, this, kTagPresetName, name.c_str(), windowBackground, 0);
  // The window background shows through: the field reads it at its own place.
  presetNameField->setBackOffset(CPoint(rect.left, rect.top));
  presetNameField->setBackColor(CColor(209, 227, 238, 255));
  // The font is handed to the field, then this function's reference is dropped.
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
  // Without a preset table the menu stays empty and no entry is made current.
  if (const PresetRecord* presets = presetEffect->getPresetTable()) {
    for (VstInt32 p = 0; p < kPresetCount; ++p) presetMenu->addEntry(PresetNameText(presets[p].name).c_str());
    presetMenu->setCurrent(presetEffect->getCurrentPreset());
  }
  frame->addView(presetMenu);
}

void CPresetSystemEditor::addPresetBarButtons() {
  CBitmap* rockerBitmap = new CBitmap(kBitmapRocker);
  // Each picture's height is the bitmap's height divided by kRockerFrames.
  presetRocker = new CPSRockerSwitch(toRect(kPresetRockerRect), this, kTagPresetRocker,
                                     rockerBitmap->getHeight() / kRockerFrames, rockerBitmap, CPoint(0, 0),
                                     kHorizontal);
  frame->addView(presetRocker);
  rockerBitmap->forget();

  // Each table entry's kind picks the class and its tag picks which member keeps a pointer; a tag
  // matching no member leaves the button reachable only through the frame.
  for (const PresetBarButton& b : kPresetBarButtons) {
    CBitmap* bitmap = new CBitmap(b.bitmap);
    const CRect rect = toRect(b.rect);
    // Each button's bitmap holds its pictures stacked vertically, each the bitmap height divided
    // by kButtonFrames.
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
        // DoubleClickKick buttons swallow single clicks and report 0.5 when Control is held.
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
        // The on/off button takes its picture height from the bitmap itself.
        keyboardFocusButton = new CPSOnOffButton(rect, this, b.tag, bitmap, 0);
        // The stored choice, from which the editor's frame starts too.
        keyboardFocusButton->setValue(readKeyboardFocus(registryKey) ? 1.0f : 0.0f);
        control = keyboardFocusButton;
        break;
    }
    frame->addView(control);
    // Each bitmap's own reference is dropped after its control is added.
    bitmap->forget();
  }
}

void CPresetSystemEditor::close() {
  // A load on another thread has finished with the bar's controls before they
  // are forgotten (and then released with the frame).
  PresetLock lock(presetEffect);
  forgetPresetBar(false);
}

// detach is true only from the destructor; open and close just clear the pointers, since the
// frame's controls go with it.
void CPresetSystemEditor::forgetPresetBar(bool detach) {
  CControl* controls[] = {presetNameField,   presetMenu,        presetRocker,      loadBankButton,
                          saveBankButton,    loadPresetButton,  savePresetButton,  defaultBankButton,
                          defaultPresetButton, storeMemoAButton, storeMemoBButton, recallMemoAButton,
                          recallMemoBButton, keyboardFocusButton, manualButton};
  if (detach && frame != nullptr) {
    for (CControl* c : controls) {
      // Only controls still in this frame lose their listener; pointers to ones already removed
      // are skipped.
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

// Controls report here by tag; nothing happens once the effect is detached.
void CPresetSystemEditor::valueChanged(CControl* control) {
  if (presetEffect == nullptr || control == nullptr) return;
  const float value = control->getValue();
  switch (control->getTag()) {
    case kTagPresetName:
      renameCurrentPreset(control);
      break;
    case kTagPresetRocker: {
      // A value of 0 means no side is pressed and chooses nothing.
      if (value == 0.0f) break;
      PresetLock lock(presetEffect);
      VstInt32 i = presetEffect->getCurrentPreset();
      // The index stops at the ends: at preset 0 a left press gives max(-1, 0) = 0 and chooses
      // preset 0 again.
      i = value > 0.0f ? std::min<VstInt32>(i + 1, kPresetCount - 1) : std::max<VstInt32>(i - 1, 0);
      const PresetRecord* presets = presetEffect->getPresetTable();
      if (presets == nullptr || !isPresetIndex(i)) break;
      const PresetNameText name(presets[i].name);
      choosePreset(i, name.c_str());
      break;
    }
    case kTagLoadBank:
      // A value of exactly 0.5 from the button asks for the byte-reversed load.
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
      // The type check guards the static_cast below.
      if (!control->isTypeOf("COptionMenu")) break;
      PresetLock lock(presetEffect);
      COptionMenu* menu = static_cast<COptionMenu*>(control);
      // Rounds the menu value to the nearest entry: 2.4 gives 2, 2.6 gives 3.
      const VstInt32 i = static_cast<VstInt32>(value + 0.5f);
      // An out-of-range index or a missing entry chooses nothing.
      if (!isPresetIndex(i) || menu->getEntry(i) == nullptr) break;
      const std::string title = menu->getEntry(i)->getTitle();
      choosePreset(i, title.c_str());
      break;
    }
    case kTagDefaultBank:
      // Values below 0.75 clear and the rest store, so 0.5 clears and 1 stores.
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
      // Any nonzero value counts as on.
      const bool on = value != 0.0f;
      setFrameKeyboardFocus(on);
      // The choice is written to the registry key, where addPresetBarButtons reads it back on the
      // next open.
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

// Cuts the typed name to the name length, writes it back so the field shows the cut text, then
// renames the menu's current entry and the effect's current preset under the lock.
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
  // Zero-filled, with room for kManualPathLength characters and a terminator.
  char16_t path[kManualPathLength + 1] = {};
  readManualPath(registryKey, path);
  // The frame's own window, else the one it lives in; none without a frame.
  void* window = nullptr;
  if (frame != nullptr) {
    PlatformFrame* own = frame->getPlatformFrame();
    // A platform frame without a native handle falls back to the system window.
    window = own != nullptr && own->getNativeHandle() != nullptr ? own->getNativeHandle() : frame->getSystemWindow();
  }
  // The shell and the system's message box run loops of their own, in which
  // the host may delete the effect and this editor.
  const Liveness::Watch self = liveness();
  // The shell's answer picks the message; a null text shows no box.
  const ManualMessage message = manualMessageFor(openDocument(window, path));
  if (!self.alive()) return;
  // The kit's message box: the system's on Windows, an in-window one on Linux.
  if (message.text != nullptr) showMessageBox(frame, message.text, message.caption);
  if (!self.alive()) return;
  // The shell or the message box may have taken the mouse release.
  if (manualButton != nullptr) manualButton->setPressed(false);
}

// Shows a name in the field and on the menu's current entry; setDirty makes the menu redraw.
void CPresetSystemEditor::showPresetName(const char* name) {
  if (presetNameField != nullptr) presetNameField->setText(name);
  if (presetMenu != nullptr && presetMenu->getCurrent() != nullptr) {
    presetMenu->getCurrent()->setTitle(name);
    presetMenu->setDirty(true);
  }
}

// Does nothing without a menu or for an entry the menu does not have.
void CPresetSystemEditor::setMenuEntryTitle(int32_t entry, const char* title) {
  if (presetMenu != nullptr && presetMenu->getEntry(entry) != nullptr) {
    presetMenu->getEntry(entry)->setTitle(title);
    presetMenu->setDirty(true);
  }
}

void CPresetSystemEditor::selectMenuEntry(int32_t entry) {
  if (presetMenu != nullptr) presetMenu->setCurrent(entry);
}

// ---- the storage's work ----

void CPresetSystemEditor::loadDefaults() {
  if (PresetStorage* s = storage()) s->loadDefaults();
}

int32_t CPresetSystemEditor::makePreset(std::vector<uint8_t>& blob) {
  // The blob is cleared first, so it is empty and 0 comes back when there is no storage.
  blob.clear();
  PresetStorage* s = storage();
  return s != nullptr ? s->makePreset(blob) : 0;
}

int32_t CPresetSystemEditor::makeBank(std::vector<uint8_t>& blob) {
  blob.clear();
  PresetStorage* s = storage();
  return s != nullptr ? s->makeBank(blob) : 0;
}

bool CPresetSystemEditor::loadPreset(const uint8_t* records, size_t length, const PresetBlobHeader& header,
                                     bool swap) {
  PresetStorage* s = storage();
  // Each load answers false without storage, else the storage's answer.
  return s != nullptr && s->loadPreset(records, length, header, swap);
}

bool CPresetSystemEditor::loadPresetOld(const uint8_t* data, size_t length, bool swap) {
  PresetStorage* s = storage();
  return s != nullptr && s->loadPresetOld(data, length, swap);
}

bool CPresetSystemEditor::loadBank(const uint8_t* records, size_t length, const PresetBlobHeader& header,
                                   bool swap) {
  PresetStorage* s = storage();
  return s != nullptr && s->loadBank(records, length, header, swap);
}

bool CPresetSystemEditor::loadBankOld(const uint8_t* data, size_t length, bool swap) {
  PresetStorage* s = storage();
  return s != nullptr && s->loadBankOld(data, length, swap);
}

bool CPresetSystemEditor::loadStoredBlob(const StoredBlob& blob, BlobTarget target) {
  PresetStorage* s = storage();
  return s != nullptr && s->loadStoredBlob(blob, target);
}

const char* CPresetSystemEditor::getPresetFolder() const {
  const PresetStorage* s = storage();
  // Without storage these names are empty texts.
  return s != nullptr ? s->getPresetFolder() : "";
}

const char* CPresetSystemEditor::getBankFileName() const {
  const PresetStorage* s = storage();
  return s != nullptr ? s->getBankFileName() : "";
}

const char* CPresetSystemEditor::getPresetFileName() const {
  const PresetStorage* s = storage();
  return s != nullptr ? s->getPresetFileName() : "";
}

// ---- the file dialogs ----

void CPresetSystemEditor::loadFile(BlobTarget target, bool byteReversed) {
  PresetStorage* s = storage();
  if (frame == nullptr || s == nullptr) return;
  // Nothing happens without a frame or storage; the file kind picks the dialog's titles and
  // filter, and byteReversed picks the load title.
  const FileType& type = target == BlobTarget::Bank ? kBankFiles : kPresetFiles;
  CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectFile);
  if (selector == nullptr) return;
  selector->setTitle(byteReversed ? type.loadReversedTitle : type.loadTitle);
  selector->setInitialDirectory(s->getPresetFolder());
  selector->setDefaultExtension(CFileExtension(type.description, type.extension));
  selector->setAllowMultiFileSelection(false);
  std::string path;
  const Liveness::Watch self = liveness();
  // A path is taken only when the dialog is confirmed with exactly one file; otherwise it stays
  // empty and the function returns below.
  if (selector->runModal() && selector->getNumSelectedFiles() == 1) path = selector->getSelectedFile(0);
  // The selector's reference is dropped before the liveness check, so this happens even when the
  // editor was deleted during the dialog.
  selector->forget();
  if (!self.alive() || path.empty()) return;
  FileProblem problem = FileProblem::None;
  // Applying what was read tells the host (a display update, an edit).
  const bool loaded = s->loadFile(path, target, byteReversed, &problem);
  // The host, told of the change, may have deleted this editor meanwhile.
  if (!self.alive()) return;
  // A bank dialog redraws the whole window once a file of ours was read.
  if (loaded && target == BlobTarget::Bank && frame != nullptr) frame->invalid();
  // A failed load still reaches tellFileProblem, which shows nothing when problem stays None.
  tellFileProblem(problem, target, false, path);
}

void CPresetSystemEditor::saveFile(BlobTarget target) {
  PresetStorage* s = storage();
  if (frame == nullptr || s == nullptr) return;
  const FileType& type = target == BlobTarget::Bank ? kBankFiles : kPresetFiles;
  CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile);
  if (selector == nullptr) return;
  selector->setTitle(type.saveTitle);
  selector->setInitialDirectory(s->getPresetFolder());
  // The suggested file name follows the file kind.
  selector->setDefaultSaveName(target == BlobTarget::Bank ? s->getBankFileName() : s->getPresetFileName());
  selector->setDefaultExtension(CFileExtension(type.description, type.extension));
  std::string path;
  const Liveness::Watch self = liveness();
  if (selector->runModal() && selector->getNumSelectedFiles() == 1) path = selector->getSelectedFile(0);
  selector->forget();
  if (!self.alive() || path.empty()) return;
  FileProblem problem = FileProblem::None;
  s->saveFile(path, target, &problem);
  // Saving may run host code too, so the problem report waits for the liveness check.
  if (!self.alive()) return;
  tellFileProblem(problem, target, true, path);
}

void CPresetSystemEditor::tellFileProblem(FileProblem problem, BlobTarget target, bool saving,
                                          const std::string& path) {
  // No box when nothing went wrong or the effect is detached.
  if (problem == FileProblem::None || presetEffect == nullptr) return;
  // Zero-filled and one longer than kVstMaxEffectNameLen, so the name has room for its terminator.
  char effectName[kVstMaxEffectNameLen + 1] = {};
  // The effect's name goes into the message text.
  presetEffect->getEffectName(effectName);
  const FileMessage message = presetFileMessage(problem, target, saving, path, effectName);
  // The box runs a loop of its own, so the host may close the effect inside
  // it: the callers touch nothing of this object after it.
  showMessageBox(frame, message.text.c_str(), message.caption.c_str());
}

// Thin wrappers choosing the target for loadFile and saveFile; byte reversal applies only to
// loads.
void CPresetSystemEditor::loadPresetFile(bool byteReversed) { loadFile(BlobTarget::Preset, byteReversed); }
void CPresetSystemEditor::loadBankFile(bool byteReversed) { loadFile(BlobTarget::Bank, byteReversed); }
void CPresetSystemEditor::savePresetFile() { saveFile(BlobTarget::Preset); }
void CPresetSystemEditor::saveBankFile() { saveFile(BlobTarget::Bank); }

// ---- the settings store ----

void CPresetSystemEditor::storeDefaultPreset() {
  // Each settings action forwards to the storage and does nothing once the effect is detached.
  if (PresetStorage* s = storage()) s->storeDefaultPreset();
}
void CPresetSystemEditor::storeDefaultBank() {
  if (PresetStorage* s = storage()) s->storeDefaultBank();
}
void CPresetSystemEditor::storeMemoA() {
  if (PresetStorage* s = storage()) s->storeMemoA();
}
void CPresetSystemEditor::storeMemoB() {
  if (PresetStorage* s = storage()) s->storeMemoB();
}
void CPresetSystemEditor::clearDefaultPreset() {
  if (PresetStorage* s = storage()) s->clearDefaultPreset();
}
void CPresetSystemEditor::clearDefaultBank() {
  if (PresetStorage* s = storage()) s->clearDefaultBank();
}
void CPresetSystemEditor::loadDefaultPreset() {
  if (PresetStorage* s = storage()) s->loadDefaultPreset();
}
void CPresetSystemEditor::loadDefaultBank() {
  if (PresetStorage* s = storage()) s->loadDefaultBank();
}
void CPresetSystemEditor::recallMemoA() {
  if (PresetStorage* s = storage()) s->recallMemoA();
}
void CPresetSystemEditor::recallMemoB() {
  if (PresetStorage* s = storage()) s->recallMemoB();
}
void CPresetSystemEditor::saveCurrentPaths() {
  if (PresetStorage* s = storage()) s->saveCurrentPaths();
}
void CPresetSystemEditor::loadCurrentPaths() {
  if (PresetStorage* s = storage()) s->loadCurrentPaths();
}
