// The root of the kit's objects: reference counting and a type query.
//
// An object is made with one reference, held by whoever made it. remember()
// adds one, forget() drops one and deletes the object when none is left.
// Containers (the frame) take over the reference of the views added to them.
#pragma once

#include <cstdint>

class CBaseObject {
 public:
  CBaseObject() = default;
  CBaseObject(const CBaseObject&) : references(1) {}
  CBaseObject& operator=(const CBaseObject&) { return *this; }
  virtual ~CBaseObject() = default;

  void remember() { ++references; }
  void forget() {
    if (--references == 0) delete this;
  }
  int32_t getNbReference() const { return references; }

  // True when the object is of the named class or derives from it.
  virtual bool isTypeOf(const char* className) const;
  // A copy of this object with one reference; null for classes that cannot be
  // copied.
  virtual CBaseObject* newCopy() const { return nullptr; }

 private:
  int32_t references = 1;
};
