// A font as a caller names it: name, size in points and style bits. The kit
// draws all text in its one built-in font (BuiltinFont.h); the description is
// kept so that callers can state what they want.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/core/CBaseObject.h"
#include "platform/gui/core/CRect.h"

class CFontDesc : public CBaseObject {
 public:
  explicit CFontDesc(const char* name = "", CCoord size = 12, int32_t style = 0)
      : name(name != nullptr ? name : ""), size(size), style(style) {}

  const char* getName() const { return name.c_str(); }
  CCoord getSize() const { return size; }
  int32_t getStyle() const { return style; }

 private:
  std::string name;
  CCoord size;
  int32_t style;
};
