// The window of a frame inside a host's window: an X11 child window on Linux
// (x11/PlatformFrame.cpp), a Win32 child window on Windows
// (win32/PlatformFrame.cpp).
#pragma once

#include "platform/gui/core/PlatformFrame.h"

// Answers null when the window cannot be made.
PlatformFrame* createNativePlatformFrame(void* parent, int32_t width, int32_t height, PlatformFrameCallback* frame);
