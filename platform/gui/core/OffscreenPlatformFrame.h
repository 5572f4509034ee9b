// A frame window without a screen: it collects invalid areas and paints them
// into the frame's image when pumped. Tests drive it with synthetic events
// through the frame's callback and save the image as PNG.
#pragma once

#include "platform/gui/core/PlatformFrame.h"

PlatformFrame* createOffscreenPlatformFrame(int32_t width, int32_t height, PlatformFrameCallback* frame);
