// The storage side of the preset system, owned by the effect
// (CPresetSystemEffect) and working with or without an editor object:
// - blobs: makePreset / makeBank write the current preset or the table;
//   loadPreset, loadBank, loadPresetOld, loadBankOld read them back (see
//   PresetBlobReader.h for what each refuses) and apply the result;
// - files: reading and writing the preset or bank file the user chose,
//   remembering the last folder and file names (the dialogs belong to the
//   preset bar, CPresetSystemEditor);
// - the settings store: default preset and bank, two preset memories, and the
//   last folder and file names (read with the defaults; written when this
//   instance chooses a file, and only those it changed, so that instances
//   sharing the store never write back a stale copy).
//
// It knows no window. While a preset bar is attached (PresetBarView), the
// loaders tell it which names and which preset to show.
//
// Every operation that reads or writes the table holds the effect's preset
// lock (PresetLock) for the whole of it, so a load is read and applied as one
// change. File and settings-store access around a load happens outside the
// lock; only the table work is inside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetFile.h"
#include "presetsystem/StoredBlob.h"

class CPresetSystemEffect;

// What a loader shows on the preset bar while one is attached. The bar owns
// this interface's implementation; nothing happens while its window is closed.
class PresetBarView {
 public:
  // The name field and the menu's current entry show name.
  virtual void showPresetName(const char* name) = 0;
  // Menu entry `entry` (0..20) is titled `title`.
  virtual void setMenuEntryTitle(int32_t entry, const char* title) = 0;
  // Menu entry `entry` becomes the current one.
  virtual void selectMenuEntry(int32_t entry) = 0;

 protected:
  ~PresetBarView() = default;
};

// Which loaders a stored blob goes to: a single preset or a whole bank.
enum class BlobTarget { Preset, Bank };

class PresetStorage {
 public:
  // The effect that owns this storage; its table, rules and lock are used.
  explicit PresetStorage(CPresetSystemEffect& effect);
  PresetStorage(const PresetStorage&) = delete;
  PresetStorage& operator=(const PresetStorage&) = delete;

  // Gives the storage its key in the settings store, "SOFTWARE\Brantel-sonics\"
  // followed by registrySubkey (the edition's). Until then nothing is read
  // from or written to the store; blobs and files work all the same.
  void open(const char16_t* registrySubkey);
  bool isOpen() const { return opened; }
  // Writes what saveCurrentPaths could not write before (when open); the
  // store is left alone afterwards.
  void close();

  // The preset bar that shows what the loaders change; null for none. A bar
  // detaches only itself.
  void attachBar(PresetBarView* bar) { presetBar = bar; }
  void detachBar(const PresetBarView* bar) {
    if (presetBar == bar) presetBar = nullptr;
  }
  // The attached bar shows name (setProgramName).
  void showPresetName(const char* name);

  // Default bank, preset 0, default preset and the last paths, from the
  // settings store (nothing while the storage is not open).
  void loadDefaults();

  // ---- blobs; each loader answers whether it loaded and applied ----
  // The blob's size in bytes, 0 (and no blob) without a preset table.
  int32_t makePreset(std::vector<uint8_t>& blob);
  int32_t makeBank(std::vector<uint8_t>& blob);
  bool loadPreset(const uint8_t* records, size_t length, const PresetBlobHeader& header, bool swap);
  bool loadBank(const uint8_t* records, size_t length, const PresetBlobHeader& header, bool swap);
  bool loadPresetOld(const uint8_t* data, size_t length, bool swap);
  bool loadBankOld(const uint8_t* data, size_t length, bool swap);
  // Loads a recognised stored blob of a kind the target takes; false for
  // other kinds and refused blobs.
  bool loadStoredBlob(const StoredBlob& blob, BlobTarget target);

  // ---- files ----
  // The file at path, chosen in a load dialog (byteReversed: the
  // "endian-reversed" one). The path's folder and name are remembered first;
  // a bank load then always ends on preset 0, whatever preset the bank named.
  // True when the file was read and carries the own ID in either byte order,
  // whatever its kind and whether its loader took it; false when the path
  // does not split, the file cannot be read, is at most 4 bytes long or
  // carries a foreign ID (nothing else happens then). problem, when given,
  // says why nothing was loaded (None when the file was loaded).
  bool loadFile(const std::string& path, BlobTarget target, bool byteReversed, FileProblem* problem = nullptr);
  // Writes the current preset or the bank to path, chosen in a save dialog,
  // and remembers its folder and name. The whole blob exists before the file
  // is touched, and an old file is replaced only by a complete new one.
  // False when the path does not split or nothing was written; problem, when
  // given, says why (None when the file was written).
  bool saveFile(const std::string& path, BlobTarget target, FileProblem* problem = nullptr);

  // ---- the settings store ----
  void storeDefaultPreset();
  void storeDefaultBank();
  void clearDefaultPreset();
  void clearDefaultBank();
  void loadDefaultPreset();
  void loadDefaultBank();
  void storeMemoA();
  void storeMemoB();
  void recallMemoA();
  void recallMemoB();
  // Writes the last folder and file names that this instance changed since
  // it last wrote them, nothing else.
  void saveCurrentPaths();
  // Reads them; a value that is absent (or unreadable) keeps the current
  // one: the process's working folder, or no file name.
  void loadCurrentPaths();

  // The folder every file dialog opens in and the names they propose
  // (kPathBufferSize bytes each, always terminated).
  const char* getPresetFolder() const { return presetFolder; }
  const char* getBankFileName() const { return bankFileName; }
  const char* getPresetFileName() const { return presetFileName; }

 private:
  // Reads a settings-store blob value into the current preset or the table.
  bool loadRegistryBlob(const char16_t* name, BlobTarget target);
  void storeBlob(const char16_t* name, BlobTarget target);
  // Shows preset index's name on the bar, makes its menu entry current and
  // applies it. With rename, the name is also stored again through the
  // effect (at most 23 characters stay).
  void applyLoadedPreset(int32_t index, bool rename);
  // Every menu entry takes its preset's name (after a bank load).
  void retitleMenu();
  char* fileNameFor(BlobTarget target) { return target == BlobTarget::Bank ? bankFileName : presetFileName; }
  // The folder and name of a file chosen in a dialog become the last ones,
  // and are stored at once; false when the path does not split.
  bool rememberPath(const std::string& path, BlobTarget target);

  CPresetSystemEffect& effect;
  PresetBarView* presetBar = nullptr;
  bool opened = false;
  std::u16string registryKey;
  char presetFolder[kPathBufferSize];
  char bankFileName[kPathBufferSize];
  char presetFileName[kPathBufferSize];
  // Changed by this instance and not yet stored.
  bool folderChanged = false;
  bool bankNameChanged = false;
  bool presetNameChanged = false;
};
