#include "tests/editorhost/InProcessHost.h"

#include <exception>

#include "tools/pluginloader/PluginLibrary.h"

namespace {

VstIntPtr VSTCALLBACK testHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetSampleRate:
      return 44100;
    case audioMasterGetBlockSize:
      return 512;
    default:
      return 0;  // pins: 0 means connected
  }
}

}  // namespace

std::string nativePath(const std::string& path) {
#ifdef _WIN32
  if (!path.empty() && path[0] == '/') {
    std::string windows = "Z:" + path;
    for (char& c : windows) {
      if (c == '/') c = '\\';
    }
    return windows;
  }
#endif
  return path;
}

InProcessHost::InProcessHost(const std::string& libraryPath) {
  try {
    library.reset(new PluginLibrary(nativePath(libraryPath)));
  } catch (const std::exception& e) {
    problem = e.what();
    return;
  }
  effect = library->entryPoint()(testHost);
  if (effect == nullptr || effect->magic != kEffectMagic || effect->dispatcher == nullptr) {
    effect = nullptr;
    problem = "the entry point of " + libraryPath + " gave no usable effect";
    return;
  }
  dispatch(effOpen);
  dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  dispatch(effSetBlockSize, 0, 512);
}

InProcessHost::~InProcessHost() {
  if (effect != nullptr) dispatch(effClose);
  effect = nullptr;
}

VstIntPtr InProcessHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

bool InProcessHost::editorRect(ERect& rect) {
  ERect* answer = nullptr;
  dispatch(effEditGetRect, 0, 0, &answer);
  if (answer == nullptr) return false;
  rect = *answer;
  return true;
}

bool InProcessHost::editorSize(int& width, int& height) {
  ERect rect{};
  if (!editorRect(rect)) return false;
  width = rect.right - rect.left;
  height = rect.bottom - rect.top;
  return width > 0 && height > 0;
}
