// The host chunk: a version word, the unique ID and a bank blob (whose own
// header repeats the ID). Chunks of the old version carry the preset table in
// the old shape instead (see PresetBlobReader.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetRecord.h"

constexpr int32_t kChunkVersion = 0x02000000;
constexpr int32_t kOldChunkVersion = 0x01000000;
constexpr size_t kChunkHeadSize = 8;
constexpr size_t kOldChunkHeaderSize = 32;
// Only the first 21 old presets of 400 bytes are ever used.
constexpr size_t kOldChunkUsedBytes = kOldChunkHeaderSize + kPresetCount * sizeof(PresetRecord);  // 8432
// Room for the head and the largest bank blob: every one of the 94 parameters
// saved in all 21 presets.
constexpr size_t kChunkBufferSize =
    kChunkHeadSize + kBlobHeaderSize + kPresetCount * (kBlobNameRecordSize + kPresetParameterCount * kBlobValueRecordSize);

// What setChunk answers the host. Hosts read a nonzero answer as "taken", so a
// refused chunk answers 0 and is never reported as a success.
constexpr int32_t kChunkTaken = 1;
constexpr int32_t kChunkRefused = 0;

static_assert(kOldChunkUsedBytes == 8432, "old chunk size");
static_assert(kChunkBufferSize == 66745, "chunk buffer size");
