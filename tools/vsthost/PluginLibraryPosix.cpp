#include <dlfcn.h>

#include "HostError.h"
#include "PluginLibrary.h"

PluginLibrary::PluginLibrary(const std::string& path) {
  // A name without a slash would be looked up on the library search path; the
  // host loads exactly the file it is given.
  std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    throw HostError(kExitLoadFailure, "cannot load '" + path + "': " + (reason ? reason : "unknown reason"));
  }
  for (const char* name : {"VSTPluginMain", "main"}) {
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (symbol && !dlerror()) {
      entry_ = reinterpret_cast<VstPluginMainProc>(symbol);
      entryName_ = name;
      return;
    }
  }
  dlclose(handle_);
  handle_ = nullptr;
  throw HostError(kExitLoadFailure, "'" + path + "' exports neither VSTPluginMain nor main");
}

PluginLibrary::~PluginLibrary() {
  if (handle_) dlclose(handle_);
}
