/*
 * Answers true only for the name CBaseObject; null answers false.
 */
#include "platform/gui/CBaseObject.h"

#include <cstring>

bool CBaseObject::isTypeOf(const char* className) const {
  return className != nullptr && std::strcmp(className, "CBaseObject") == 0;
}
