// The file selector of the platform: the native dialog on Windows
// (win32/PlatformFileSelector.cpp), the kit's own in-window browser on Linux
// (x11/PlatformFileSelector.cpp). CNewFileSelector::create asks it when no factory is
// installed.
#pragma once

#include "platform/gui/controls/CNewFileSelector.h"

// Null when no selector can be shown for parent (no frame, no window).
CNewFileSelector* createPlatformFileSelector(CFrame* parent, CNewFileSelector::Style style);
