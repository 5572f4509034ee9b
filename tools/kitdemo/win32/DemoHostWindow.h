// The demonstration's host window on Windows: a top-level window, the
// effect's editor opened inside it through the editor opcodes, and the
// editor's idle called from the message loop as a host does.
#pragma once

#include <functional>

#include "platform/gui/core/PixelImage.h"
#include "platform/vst/VstAbi.h"

// As runX11Window (../x11/DemoHostWindow.h): runs for `seconds` (until closed when 0 or
// less), then checks the editor's child window, its size and its pixels, and
// that closing the editor removed it. Answers the process exit code.
int runWin32Window(AEffect* effect, double seconds, const std::function<const PixelImage*()>& frameImage);
