// The log of everything the effect tells the host (one line per host
// callback) and, for context, of the host's own calls into the effect. Each
// line is flushed at once so that it survives a crash of the effect.
//
//   call name=effSetChunk opcode=24 index=0 value=60697 opt=0
//   callback name=audioMasterAutomate opcode=0 index=3 value=0 opt=0.5 effect=self answer=0
//   callback name=audioMasterCanDo opcode=37 ... answer=1 text="startStopProcess"
//   script line=4 text="click 98 319"
//
// The editor's idle turns (effEditIdle, some 60 a second) are not logged:
// their number depends on timing, and the log is meant to be compared.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/vst/VstAbi.h"

class CallbackLog {
 public:
  // An empty path logs to standard error. Throws HostError(kExitUsage) when
  // the file cannot be created.
  explicit CallbackLog(const std::string& path);
  ~CallbackLog();
  CallbackLog(const CallbackLog&) = delete;
  CallbackLog& operator=(const CallbackLog&) = delete;

  // A dispatcher call (opcode >= 0) or a direct entry (opcode < 0: the name
  // says which) the host is about to make.
  void hostCall(const char* name, VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt);

  // A host callback and the host's answer. `effectState` tells whose effect
  // pointer came with it ("self", "null", "other"); `text` is the string the
  // effect passed, for the opcodes that carry one.
  void callback(VstInt32 opcode, const char* effectState, VstInt32 index, VstIntPtr value, float opt,
                VstIntPtr answer, const std::string* text);

  // A free-form note (what the host found wrong with an answer).
  void note(const std::string& text);

  // A command of the editor's input script, before it runs.
  void scriptCommand(int line, const std::string& text);

 private:
  void writeLine(const std::string& line);

  FILE* file_;
  bool ownsFile_;
  std::mutex mutex_;
};
