// A VST 2.4 plug-in library loaded into this process as a host loads it
// (dlopen, LoadLibraryExW), with its entry point and its other exports. The
// project's one loader: the command-line host, the in-process test hosts and
// the benchmarks' host road all load libraries through it.
#pragma once

#include <string>

#include "platform/vst/VstAbi.h"
#include "tools/pluginloader/PluginLoadError.h"

class PluginLibrary {
 public:
  // Loads the library and finds its entry point (VSTPluginMain, else main).
  // Throws PluginLoadError with the system's reason when the library cannot
  // be loaded or exports neither. A path without a folder is the file of
  // that name in the current folder, never one found on a search path.
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  VstPluginMainProc entryPoint() const { return entry_; }
  // "VSTPluginMain" or "main": the export that entryPoint() is.
  const char* entryName() const { return entryName_; }
  // The library's export of that name, or null.
  void* symbol(const char* name) const;

 private:
  // The system's part: loads the library (throws PluginLoadError), unloads it.
  static void* openLibrary(const std::string& path);
  static void closeLibrary(void* handle);

  void* handle_ = nullptr;
  VstPluginMainProc entry_ = nullptr;
  const char* entryName_ = "";
};
