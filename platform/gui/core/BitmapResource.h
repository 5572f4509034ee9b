// The plug-in's bitmaps, found by resource number. Defined once per binary:
// each edition's resource library (resources/) defines it from the bitmaps
// embedded into that library (Win32 resources of the module in the Windows
// builds, generated arrays elsewhere); test programs of the kit link a small
// table of their own.
#pragma once

#include <cstdint>

#include "platform/gui/core/PixelImage.h"

// Fills image with the bitmap numbered id and answers true; answers false and
// leaves image untouched when the binary has no such bitmap.
bool loadBitmapResource(int32_t id, PixelImage& image);
