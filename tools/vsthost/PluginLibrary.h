// A VST 2.4 library loaded into the host process and its entry point.
#pragma once

#include <string>

#include "platform/vst/vst_abi.h"

class PluginLibrary {
 public:
  // Loads the library; throws HostError(kExitLoadFailure) with the system's
  // reason when it cannot be loaded or exports neither VSTPluginMain nor main.
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  VstPluginMainProc entryPoint() const { return entry_; }
  const char* entryName() const { return entryName_; }

 private:
  void* handle_ = nullptr;
  VstPluginMainProc entry_ = nullptr;
  const char* entryName_ = "";
};
