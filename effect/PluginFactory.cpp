// The factory the library's entry point calls.
#include <new>

#include "effect/Plugin.h"
#include "platform/vst/effect_factory.h"

// No effect for a host that does not answer the version query, and none when
// the object or any of its buffers cannot be allocated: a half-built effect
// would fail later, inside the host's audio thread.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  if (audioMaster == nullptr || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  Plugin* plugin = new (std::nothrow) Plugin(audioMaster);
  if (plugin == nullptr) return nullptr;
  if (!plugin->isComplete()) {
    delete plugin;
    return nullptr;
  }
  return plugin;
}
