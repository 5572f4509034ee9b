#include <dlfcn.h>

#include "tools/pluginloader/PluginLibrary.h"

void* PluginLibrary::openLibrary(const std::string& path) {
  // A name without a slash would be looked up on the library search path; the
  // host loads exactly the file it is given.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    throw PluginLoadError("cannot load '" + path + "': " + (reason ? reason : "unknown reason"));
  }
  return handle;
}

void PluginLibrary::closeLibrary(void* handle) { dlclose(handle); }

void* PluginLibrary::symbol(const char* name) const {
  if (!handle_ || !name) return nullptr;
  dlerror();
  void* found = dlsym(handle_, name);
  return dlerror() == nullptr ? found : nullptr;
}
