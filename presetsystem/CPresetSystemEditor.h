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
// The preset bar that calls these comes with the editor kit's controls; the
// hooks it needs (menu entries) are the protected operations below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/core/AEffGUIEditor.h"
#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetFile.h"
#include "presetsystem/StoredBlob.h"

class CPresetSystemEffect;

class CPresetSystemEditor : public AEffGUIEditor {
 public:
  // editionSubkey: the edition's key below "SOFTWARE\Brantel-sonics\".
  CPresetSystemEditor(CPresetSystemEffect* effect, const char16_t* editionSubkey);
  // Writes the last folder and file names to the registry.
  ~CPresetSystemEditor() override;

  // The derived editor opens the window (AEffGUIEditor::open), makes its
  // frame and then calls this, which builds the preset bar into the frame;
  // false without a frame or an effect. close() forgets the bar's controls
  // before the derived editor releases the frame (AEffGUIEditor::close).
  bool open(void* parent) override;
  void close() override;
  void idle() override;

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

 protected:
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
};
