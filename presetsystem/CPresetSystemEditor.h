// The editor-side half of the preset system and the base of the effect's
// editor. It lives as long as the effect (the chunk and the registry defaults
// work with the window closed) and holds the storage side of presets:
// - blobs: makePreset / makeBank write the current preset or the table;
//   loadPreset, loadBank, loadPresetOld, loadBankOld read them back (see
//   PresetBlobReader.h for what each refuses) and apply the result;
// - files: the preset and bank load and save dialogs (only while the window is
//   open), remembering the last folder and file names;
// - the registry: default preset and bank, two preset memories, the last
//   folder and file names (written when the object is destroyed).
// - the preset bar along the bottom of the window: the name field, the preset
//   menu, the previous/next rocker, load and save buttons for presets and
//   banks, default bank and preset, two memories, the keyboard-focus switch
//   and the user-manual button. Its controls report to this object as their
//   listener; the derived editor's valueChanged calls this one first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/core/AEffGUIEditor.h"
#include "platform/gui/core/CControlListener.h"
#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetFile.h"
#include "presetsystem/StoredBlob.h"

class CBitmap;
class COptionMenu;
class CPSKickButton;
class CPSOnOffButton;
class CPSRockerSwitch;
class CPresetSystemEffect;
class CSaveLoadButton;
class CTextEdit;

class CPresetSystemEditor : public AEffGUIEditor, public CControlListener {
 public:
  // editionSubkey: the edition's key below "SOFTWARE\Brantel-sonics\".
  CPresetSystemEditor(CPresetSystemEffect* effect, const char16_t* editionSubkey);
  // Writes the last folder and file names to the registry.
  ~CPresetSystemEditor() override;
  // The effect is being destroyed: the bar and the storage side forget it too.
  void effectDetached() override {
    AEffGUIEditor::effectDetached();
    presetEffect = nullptr;
  }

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
  virtual void showPresetName(const char* name);
  // Default bank, preset 0, default preset and the last paths, from the
  // registry.
  virtual void loadDefaults();

  // ---- blobs; each loader answers whether it loaded and applied ----
  virtual bool loadBankOld(const uint8_t* data, size_t length, bool swap);
  virtual bool loadBank(const uint8_t* records, size_t length, const PresetBlobHeader& header, bool swap);
  // The blob's size in bytes, 0 (and no blob) without a preset table.
  virtual int32_t makeBank(std::vector<uint8_t>& blob);
  virtual bool loadPresetOld(const uint8_t* data, size_t length, bool swap);
  virtual bool loadPreset(const uint8_t* records, size_t length, const PresetBlobHeader& header, bool swap);
  virtual int32_t makePreset(std::vector<uint8_t>& blob);

  // ---- files and registry ----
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

  const char* getPresetFolder() const { return presetFolder; }
  const char* getBankFileName() const { return bankFileName; }
  const char* getPresetFileName() const { return presetFileName; }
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

  enum class BlobTarget { Preset, Bank };

  // Preset bar hooks; nothing happens while the window is closed.
  virtual void setMenuEntryTitle(VstInt32 entry, const char* title);
  virtual void selectMenuEntry(VstInt32 entry);

  // Loads a recognised stored blob of a kind the target takes; false for
  // other kinds and refused blobs.
  bool loadStoredBlob(const StoredBlob& blob, BlobTarget target);
  // Reads a registry blob value into the current preset or the table.
  bool loadRegistryBlob(const char16_t* name, BlobTarget target);
  void storePresetBlob(const char16_t* name);
  // The load and save dialogs of both file types.
  void loadFile(BlobTarget target, bool byteReversed);
  void saveFile(BlobTarget target);
  // Shows preset index's name in the bar, makes its menu entry current and
  // applies it.
  // With rename, the name is also stored again through the effect (at most
  // 23 characters stay).
  void applyLoadedPreset(VstInt32 index, bool rename);

  CPresetSystemEffect* presetEffect;
  std::u16string registryKey;
  char presetFolder[kPathBufferSize];
  char bankFileName[kPathBufferSize];
  char presetFileName[kPathBufferSize];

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
