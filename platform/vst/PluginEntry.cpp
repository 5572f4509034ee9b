// The exported entry of a plug-in library: the host calls VSTPluginMain (or
// main, the same function, in older hosts) with its callback and gets the
// effect record, or null when no effect is created.
//
// Compiled into each plug-in library by zefra_add_vst_plugin, never into a
// static library: the library must not define a real C main. On Linux main is
// a second function carrying the assembler name "main"; under mingw-w64 the
// module-definition file (PluginEntry.def) exports VSTPluginMain as main too.
#include <new>

#include "platform/vst/AudioEffect.h"
#include "platform/vst/EffectFactory.h"

#if defined(_WIN32)
#define ZEFRA_VST_EXPORT __declspec(dllexport)
#else
#define ZEFRA_VST_EXPORT __attribute__((visibility("default")))
#endif

extern "C" ZEFRA_VST_EXPORT AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster);

// A host that does not answer the version query (no callback, or 0) is too
// old for this interface: no effect for it. Nothing may be thrown into the
// host, so a failing construction answers null as well.
extern "C" AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster) {
  if (audioMaster == nullptr || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) {
    return nullptr;
  }
  try {
    AudioEffect* effect = createEffectInstance(audioMaster);
    return effect != nullptr ? effect->getAeffect() : nullptr;
  } catch (...) {
    return nullptr;
  }
}

#if !defined(_WIN32)
extern "C" ZEFRA_VST_EXPORT AEffect* vstMainAlias(audioMasterCallback audioMaster) __asm__("main");

extern "C" AEffect* vstMainAlias(audioMasterCallback audioMaster) { return VSTPluginMain(audioMaster); }
#endif
