/*
 * Formats each host call, host callback, note and script command as one line of key=value fields
 * and passes it to writeLine. writeLine holds a mutex and flushes after every line. The
 * constructor picks the destination once: standard error by default, or a file that the object
 * then owns and closes in the destructor.
 */
#include "CallbackLog.h"

#include <cinttypes>

#include "FileIo.h"
#include "HostError.h"
#include "OpcodeNames.h"
#include "Report.h"

// file_ starts as stderr with ownsFile_ false, so the destructor never closes standard error; only
// a file created here is marked as owned.
CallbackLog::CallbackLog(const std::string& path) : file_(stderr), ownsFile_(false) {
  if (!path.empty()) {
    file_ = openFile(path, "w");
    if (!file_) throw HostError(kExitUsage, "cannot create the log file '" + path + "'");
    ownsFile_ = true;
  }
}

CallbackLog::~CallbackLog() {
  if (ownsFile_) std::fclose(file_);
}

void CallbackLog::writeLine(const std::string& line) {
  // The lock keeps concurrent callers from interleaving their text within one line.
  std::lock_guard<std::mutex> lock(mutex_);
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

void CallbackLog::hostCall(const char* name, VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt) {
  char line[256];
  // snprintf truncates anything past the 256-byte buffer instead of overrunning it, so a very long
  // name shortens the line.
  std::snprintf(line, sizeof line, "call name=%s opcode=%" PRId32 " index=%" PRId32 " value=%" PRIdPTR " opt=%.9g",
                name, opcode, index, value, static_cast<double>(opt));
  writeLine(line);
}

void CallbackLog::callback(VstInt32 opcode, const char* effectState, VstInt32 index, VstIntPtr value, float opt,
                           VstIntPtr answer, const std::string* text) {
  char line[256];
  std::snprintf(line, sizeof line,
                "callback name=%s opcode=%" PRId32 " index=%" PRId32 " value=%" PRIdPTR
                " opt=%.9g effect=%s answer=%" PRIdPTR,
                audioMasterOpcodeName(opcode), opcode, index, value, static_cast<double>(opt), effectState, answer);
  std::string entry = line;
  if (text) entry += " text=\"" + escapeForLine(*text) + "\"";
  writeLine(entry);
}

void CallbackLog::note(const std::string& text) { writeLine("note " + escapeForLine(text)); }

void CallbackLog::scriptCommand(int line, const std::string& text) {
  writeLine("script line=" + std::to_string(line) + " text=\"" + escapeForLine(text) + "\"");
}
