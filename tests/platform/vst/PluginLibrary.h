// Loads a plug-in library the way a host does (dlopen / LoadLibraryW) and
// finds its exported functions.
#pragma once

#include <string>

class PluginLibrary {
 public:
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();

  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  bool isLoaded() const { return handle != nullptr; }
  const std::string& error() const { return message; }
  // The exported function name, or null.
  void* symbol(const char* name) const;

 private:
  void* handle;
  std::string message;
};

// Where the build put the test effect: on Windows beside the running test
// program, elsewhere the path CMake passed in.
std::string testEffectPath();
