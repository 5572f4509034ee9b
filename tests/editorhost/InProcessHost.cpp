#include "tests/editorhost/InProcessHost.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "tools/pluginloader/PluginLibrary.h"

namespace {

VstIntPtr answerOf(VstInt32 opcode) {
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

// The hosts of the test's process, so that the callback finds the one whose
// effect calls (the GUI thread's tests make and delete them one at a time).
std::vector<InProcessHost*>& liveHosts() {
  static std::vector<InProcessHost*> hosts;
  return hosts;
}

}  // namespace

VstIntPtr VSTCALLBACK InProcessHost::callback(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float) {
  const VstIntPtr answer = answerOf(opcode);
  for (InProcessHost* host : liveHosts()) {
    if (e != nullptr && host->effect == e && host->react) {
      // A copy: the reaction may replace itself, or close the effect.
      const Reaction reaction = host->react;
      reaction(opcode, index);
      break;
    }
  }
  return answer;
}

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
  liveHosts().push_back(this);
  try {
    library.reset(new PluginLibrary(nativePath(libraryPath)));
  } catch (const std::exception& e) {
    problem = e.what();
    return;
  }
  effect = library->entryPoint()(callback);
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
  closeEffect();
  std::vector<InProcessHost*>& hosts = liveHosts();
  hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
}

void InProcessHost::closeEffect() {
  // A reaction may still reach the effect while it goes (its callbacks during
  // effClose), but never closes it twice.
  if (effect == nullptr || closing) return;
  closing = true;
  dispatch(effClose);
  effect = nullptr;
  closing = false;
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
