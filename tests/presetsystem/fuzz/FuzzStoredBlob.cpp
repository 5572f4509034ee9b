// The file and registry loaders with arbitrary stored bytes: recognised as a
// file (with and without the "endian-reversed" choice) and as a registry
// value, then given to the preset and the bank loaders. A refused blob changes
// nothing; no value outside 0..1 reaches the table.
#include <cstdlib>

#include "presetsystem/StoredBlob.h"
#include "tests/presetsystem/fuzz/FuzzSupport.h"

namespace {

void loadAs(TestEqEffect& effect, const uint8_t* data, size_t size, StoredBlobSource source, bool reversed,
            bool bank) {
  StoredBlob blob;
  if (recogniseStoredBlob(data, size, effect.getPresetSystemId(), reversed, source, blob) !=
      StoredBlobStatus::Recognised) {
    return;
  }
  const EffectState before = captureState(effect);
  const bool loaded = effect.presetEditor()->loadStored(blob, bank);
  if (!loaded && !sameState(before, captureState(effect))) std::abort();
  if (!tableIsNormalised(effect)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxStoredBlobBytes) return 0;
  TestEqEffect& effect = fuzzEffect();
  uint8_t* copy = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
  if (size != 0) std::memcpy(copy, data, size);
  for (bool bank : {false, true}) {
    loadAs(effect, copy, size, StoredBlobSource::RegistryValue, false, bank);
    loadAs(effect, copy, size, StoredBlobSource::File, false, bank);
    loadAs(effect, copy, size, StoredBlobSource::File, true, bank);
  }
  std::free(copy);
  return 0;
}
