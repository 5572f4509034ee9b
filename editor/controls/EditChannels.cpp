#include "editor/controls/EditChannels.h"

#include "effect/model/ParameterIndex.h"
#include "platform/gui/core/CFrame.h"

namespace edit_channels {

namespace {

void announce(CFrame* frame, std::initializer_list<int32_t> firstIndices, int32_t channels, bool begin) {
  if (frame == nullptr) return;
  for (int32_t set = 0; set < 2; ++set) {
    if ((channels & (1 << set)) == 0) continue;
    for (int32_t first : firstIndices) {
      // The host may delete the effect inside any of these calls: the frame
      // (kept by the event it handles) then has no editor any more.
      if (frame->getEditor() == nullptr) return;
      const int32_t index = first + set * kSecondSetOffset;
      if (begin) {
        frame->beginEdit(index);
      } else {
        frame->endEdit(index);
      }
    }
  }
}

}  // namespace

void begin(CFrame* frame, std::initializer_list<int32_t> firstIndices, int32_t channels) {
  announce(frame, firstIndices, channels, true);
}

void end(CFrame* frame, std::initializer_list<int32_t> firstIndices, int32_t channels) {
  announce(frame, firstIndices, channels, false);
}

int32_t widen(CFrame* frame, std::initializer_list<int32_t> firstIndices, int32_t begun, int32_t now) {
  const int32_t added = now & ~begun;
  if (added != 0) announce(frame, firstIndices, added, true);
  return begun | added;
}

}  // namespace edit_channels
