// A host inside the test program: it loads a plug-in library through the
// project's loader (tools/pluginloader/PluginLibrary), creates its effect
// through the entry point with a callback of its own, and speaks to the
// effect only through its effect record, as any host does.
#pragma once

#include <cstdint>
#include <functional>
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
  // effClose: the effect is gone, ok() answers false. Also from inside a
  // reaction, as a host that deletes the effect while it handles its own
  // events in a callback; reactions to the callbacks made while it goes may
  // still dispatch to it.
  void closeEffect();

  // What the host does inside the effect's callbacks once it has answered
  // them (a host that handles its own events there): called with each
  // callback's opcode and index, on the effect's thread. Null: nothing.
  using Reaction = std::function<void(VstInt32 opcode, VstInt32 index)>;
  void setReaction(Reaction reaction) { react = std::move(reaction); }
  // effEditGetRect as width and height; false when the effect gives none.
  bool editorSize(int& width, int& height);
  bool editorRect(ERect& rect);

 private:
  static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                        float opt);

  std::unique_ptr<PluginLibrary> library;
  AEffect* effect = nullptr;
  std::string problem;
  Reaction react;
  bool closing = false;
};

// A library path as the test program's platform takes it (under wine, the
// build's paths become paths of the drive that maps the root).
std::string nativePath(const std::string& path);
