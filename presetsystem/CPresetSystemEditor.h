// The editor-side half of the preset system and the base of the effect's
// editor: the preset bar along the bottom of the window. The name field, the
// preset menu, the previous/next rocker, load and save buttons for presets and
// banks, default bank and preset, two memories, the keyboard-focus switch and
// the user-manual button. Its controls report to this object as their
// listener; the derived editor's valueChanged calls this one first.
//
// The storage of presets (blobs, files, the settings store's defaults,
// memories and last paths) belongs to the effect (PresetStorage, owned by
// CPresetSystemEffect) and works without this object. The blob, file and
// store operations here forward to it; the file dialogs are the bar's own and
// hand the chosen path to the storage. This object attaches itself to the
// storage as its PresetBarView, so that loads show their names on the bar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/core/AEffGUIEditor.h"
#include "platform/gui/core/CControlListener.h"
#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetStorage.h"
#include "presetsystem/StoredBlob.h"

class CBitmap;
class COptionMenu;
class CPSKickButton;
class CPSOnOffButton;
class CPSRockerSwitch;
class CPresetSystemEffect;
class CSaveLoadButton;
class CTextEdit;

class CPresetSystemEditor : public AEffGUIEditor, public CControlListener, public PresetBarView {
 public:
  // editionSubkey: the edition's key below "SOFTWARE\Brantel-sonics\", where
  // the bar reads its keyboard-focus switch and the user manual's path.
  CPresetSystemEditor(CPresetSystemEffect* effect, const char16_t* editionSubkey);
  // Detaches the bar from the effect's storage.
  ~CPresetSystemEditor() override;
  // The effect is being destroyed (its storage still exists: the effect
  // lets its editor go first): the bar leaves the storage and forgets the
  // effect.
  void effectDetached() override;

  // The derived editor opens the window (AEffGUIEditor::open), makes its
  // frame and then calls this, which builds the preset bar into the frame;
  // false without a frame or an effect. close() forgets the bar's controls
  // before the derived editor releases the frame (AEffGUIEditor::close).
  bool open(void* parent) override;
  void close() override;
  void idle() override;
  // The preset bar's actions, by the control's tag (1000..1020); other tags
  // and an editor without an effect do nothing.
  void valueChanged(CControl* control) override;

  // The preset bar's name field and the menu's current entry show name.
  void showPresetName(const char* name) override;
  // The storage's defaults: default bank, preset 0, default preset and the
  // last paths, from the settings store.
  virtual void loadDefaults();

  // ---- blobs (the storage's); each loader answers whether it loaded and
  // applied ----
  virtual bool loadBankOld(const uint8_t* data, size_t length, bool swap);
  virtual bool loadBank(const uint8_t* records, size_t length, const PresetBlobHeader& header, bool swap);
  // The blob's size in bytes, 0 (and no blob) without a preset table.
  virtual int32_t makeBank(std::vector<uint8_t>& blob);
  virtual bool loadPresetOld(const uint8_t* data, size_t length, bool swap);
  virtual bool loadPreset(const uint8_t* records, size_t length, const PresetBlobHeader& header, bool swap);
  virtual int32_t makePreset(std::vector<uint8_t>& blob);

  // ---- files (the dialogs here, the rest the storage's) and the settings
  // store (the storage's) ----
  virtual void loadBankFile(bool byteReversed);
  virtual void saveBankFile();
  virtual void storeDefaultBank();
  virtual void clearDefaultBank();
  virtual void loadDefaultBank();
  virtual void loadPresetFile(bool byteReversed);
  virtual void savePresetFile();
  virtual void storeDefaultPreset();
  virtual void clearDefaultPreset();
  virtual void loadDefaultPreset();
  virtual void storeMemoA();
  virtual void storeMemoB();
  virtual void recallMemoA();
  virtual void recallMemoB();
  virtual void saveCurrentPaths();
  virtual void loadCurrentPaths();

  // The storage's last folder and file names; empty without an effect.
  const char* getPresetFolder() const;
  const char* getBankFileName() const;
  const char* getPresetFileName() const;
  const std::u16string& getRegistryKey() const { return registryKey; }

  // The preset bar's controls while the window is open; null otherwise.
  CTextEdit* getPresetNameField() const { return presetNameField; }
  COptionMenu* getPresetMenu() const { return presetMenu; }
  CPSRockerSwitch* getPresetRocker() const { return presetRocker; }
  CPSOnOffButton* getKeyboardFocusButton() const { return keyboardFocusButton; }
  CPSKickButton* getManualButton() const { return manualButton; }

 protected:
  // The keyboard-focus switch: the frame takes the keyboard focus on every
  // press (on) or leaves it (off). The editor, whose frame does this,
  // overrides it; here nothing happens.
  virtual void setFrameKeyboardFocus(bool on);
  // Opens the user manual with the desktop's opener and answers as the shell
  // does (above 32: opened). window owns any dialog; may be null.
  virtual intptr_t openDocument(void* window, const char16_t* path);
  // The manual button: the path from the registry, the opener, and a message
  // when it failed.
  void openUserManual();

  // Preset bar hooks (PresetBarView); nothing happens while the window is
  // closed.
  void setMenuEntryTitle(int32_t entry, const char* title) override;
  void selectMenuEntry(int32_t entry) override;

  // The storage's loader of a recognised stored blob of a kind the target
  // takes; false for other kinds, refused blobs and without an effect.
  bool loadStoredBlob(const StoredBlob& blob, BlobTarget target);
  // The load and save dialogs of both file types; the storage reads or
  // writes the chosen file. A dialog runs a loop of its own that gives the
  // host idle turns: once it returns, nothing of this object is touched when
  // liveness() reads dead (the host deleted the effect meanwhile), and a
  // message shown after it is followed by the same check.
  void loadFile(BlobTarget target, bool byteReversed);
  void saveFile(BlobTarget target);
  // A file chosen in a dialog was not loaded or saved (problem not None):
  // the kit's message box names the file and the reason.
  void tellFileProblem(FileProblem problem, BlobTarget target, bool saving, const std::string& path);

  // The effect's storage; null without an effect.
  PresetStorage* storage() const;

  CPresetSystemEffect* presetEffect;
  // The bar's own values in the settings store (keyboard focus, manual path).
  std::u16string registryKey;

  // The preset bar; the frame owns the controls.
  CTextEdit* presetNameField;
  COptionMenu* presetMenu;
  CPSRockerSwitch* presetRocker;
  CSaveLoadButton* loadBankButton;
  CSaveLoadButton* saveBankButton;
  CSaveLoadButton* loadPresetButton;
  CSaveLoadButton* savePresetButton;
  CPSKickButton* defaultBankButton;
  CPSKickButton* defaultPresetButton;
  CPSKickButton* storeMemoAButton;
  CPSKickButton* storeMemoBButton;
  CPSKickButton* recallMemoAButton;
  CPSKickButton* recallMemoBButton;
  CPSOnOffButton* keyboardFocusButton;
  CPSKickButton* manualButton;

 private:
  // The preset bar's pieces of open().
  void addPresetNameField(CBitmap* windowBackground);
  void addPresetMenu(CBitmap* windowBackground);
  void addPresetBarButtons();
  // Forgets the bar's controls; with detach they also stop reporting here.
  void forgetPresetBar(bool detach);
  // The rocker and the menu: make preset index current and apply it; the
  // name field shows name and the effect stores it again.
  void choosePreset(VstInt32 index, const char* name);
  void renameCurrentPreset(CControl* field);
};
