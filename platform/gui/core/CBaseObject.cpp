/*
 * Type query at the root: answers true only for the exact name "CBaseObject", and false for null.
 */
#include "platform/gui/core/CBaseObject.h"

#include <cstring>

bool CBaseObject::isTypeOf(const char* className) const {
  return className != nullptr && std::strcmp(className, "CBaseObject") == 0;
}
