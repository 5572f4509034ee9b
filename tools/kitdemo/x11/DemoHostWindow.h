// The demonstration's host window on Linux: a top-level X11 window, the
// effect's editor opened inside it through the editor opcodes, and the
// editor's idle called as a host's idle loop does.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/core/PixelImage.h"
#include "platform/vst/VstAbi.h"

// Runs for `seconds` (until the window is closed when 0 or less). Then checks
// that the editor's window was one child of the host's window of the editor's
// size showing frameImage(), and that closing the editor removed it. With
// `poke`, it also plays a user through X events (the wheel on a knob, a click
// on the name field, typing "mix" and Return) and checks that the editor's
// status (statusText()) ends with what the name field then reports. Answers
// the process exit code (0 when all held).
int runX11Window(AEffect* effect, double seconds, const std::function<const PixelImage*()>& frameImage,
                 bool poke, const std::function<std::string()>& statusText);
