// A host inside the test program: it loads a plug-in library through the
// project's loader (tools/pluginloader/PluginLibrary), creates its effect
// through the entry point with a callback of its own, and speaks to the
// effect only through its effect record, as any host does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vst/VstAbi.h"

class PluginLibrary;

class InProcessHost {
 public:
  // Loads and opens; ok() tells whether it worked, error() why not.
  explicit InProcessHost(const std::string& libraryPath);
  ~InProcessHost();
  InProcessHost(const InProcessHost&) = delete;
  InProcessHost& operator=(const InProcessHost&) = delete;

  bool ok() const { return effect != nullptr; }
  const std::string& error() const { return problem; }
  AEffect* record() const { return effect; }

  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  // effEditGetRect as width and height; false when the effect gives none.
  bool editorSize(int& width, int& height);
  bool editorRect(ERect& rect);

 private:
  std::unique_ptr<PluginLibrary> library;
  AEffect* effect = nullptr;
  std::string problem;
};

// A library path as the test program's platform takes it (under wine, the
// build's paths become paths of the drive that maps the root).
std::string nativePath(const std::string& path);
