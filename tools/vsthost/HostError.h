// A failure that ends the host run, with the exit code that scripts see.
#pragma once

#include <stdexcept>
#include <string>

enum HostExitCode : int {
  kExitSuccess = 0,
  kExitUsage = 1,         // bad command line, unreadable or unwritable file
  kExitLoadFailure = 2,   // library, entry point or effect record unusable
  kExitEffectRefused = 3  // the effect refused a request or answered nonsense
};

class HostError : public std::runtime_error {
 public:
  HostError(HostExitCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  HostExitCode code() const { return code_; }

 private:
  HostExitCode code_;
};
