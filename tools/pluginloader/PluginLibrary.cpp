/*
 * Tries VSTPluginMain before main and keeps the first export found. With neither, it unloads the
 * handle itself before throwing, since the destructor never runs for a constructor that throws.
 */
#include "tools/pluginloader/PluginLibrary.h"

PluginLibrary::PluginLibrary(const std::string& path) : handle_(openLibrary(path)) {
  for (const char* name : {"VSTPluginMain", "main"}) {
    void* found = symbol(name);
    if (found) {
      entry_ = reinterpret_cast<VstPluginMainProc>(found);
      entryName_ = name;
      return;
    }
  }
  closeLibrary(handle_);
  handle_ = nullptr;
  throw PluginLoadError("'" + path + "' exports neither VSTPluginMain nor main");
}

PluginLibrary::~PluginLibrary() {
  if (handle_) closeLibrary(handle_);
}
