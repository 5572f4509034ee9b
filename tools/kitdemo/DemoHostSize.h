// The size a host gives the editor's window: what effEditGetRect answers.
#pragma once

#include "platform/vst/VstAbi.h"

// False when the editor has no rectangle or an empty one.
inline bool editorSize(AEffect* effect, int& width, int& height) {
  ERect* rect = nullptr;
  effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0);
  width = rect != nullptr ? rect->right - rect->left : 0;
  height = rect != nullptr ? rect->bottom - rect->top : 0;
  return width > 0 && height > 0;
}
