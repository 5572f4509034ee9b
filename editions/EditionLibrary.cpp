// The plug-in library of one edition: the entry glue (compiled in by
// zefra_add_vst_plugin) calls createEffectInstance, which makes the edition's
// effect with the editor's factory.
#include <new>

#include "editor/core/EditorFactory.h"
#include "effect/Plugin.h"
#include "platform/vst/EffectFactory.h"

// No effect for a host that does not answer the version query, and none when
// the object, any of its buffers or its editor cannot be allocated: a
// half-built effect would fail later, inside the host's audio thread.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  if (audioMaster == nullptr || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  Plugin* plugin = new (std::nothrow) Plugin(audioMaster, &createEditor);
  if (plugin == nullptr) return nullptr;
  if (!plugin->isComplete()) {
    delete plugin;
    return nullptr;
  }
  return plugin;
}
