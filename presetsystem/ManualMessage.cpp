#include "presetsystem/ManualMessage.h"

#include "platform/os/ShellOpen.h"

ManualMessage manualMessageFor(intptr_t shellAnswer) {
  // No program is associated with the manual's file type.
  if (shellAnswer == kShellNoAssociation) {
    return {"Make sure Acrobat Reader is installed", "Could not open manual file"};
  }
  if (shellAnswer <= kShellOpenLastFailure) return {"Could not open user manual", ""};
  return {nullptr, nullptr};
}
