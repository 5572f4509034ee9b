/*
 * Draws a knob as a background picture with a handle picture centred inside the control's
 * rectangle. The knob holds its own reference on the handle: it takes one when setting the handle,
 * takes another when copied, and drops one when destroyed, so each copy releases only its own.
 */
#include "platform/gui/controls/CKnob.h"

#include <cmath>
#include <cstring>

#include "platform/gui/core/CBitmap.h"

CKnob::CKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background, CBitmap* handle,
             const CPoint& offset, int32_t drawStyle)
    : CControl(size, listener, tag, background), offset(offset), drawStyle(drawStyle) {
  // handle starts as null, so the handle passed in is remembered and nothing is forgotten.
  setHandleBitmap(handle);
}

CKnob::CKnob(const CKnob& other)
    : CControl(other), handle(other.handle), offset(other.offset), drawStyle(other.drawStyle) {
  // The copy shares the handle and takes its own reference, balancing the forget in each
  // destructor.
  if (handle != nullptr) handle->remember();
}

CKnob::~CKnob() {
  if (handle != nullptr) handle->forget();
}

void CKnob::setHandleBitmap(CBitmap* bitmap) {
  // Setting the same bitmap again returns early, so its count is not raised twice.
  if (bitmap == handle) return;
  if (bitmap != nullptr) bitmap->remember();
  if (handle != nullptr) handle->forget();
  handle = bitmap;
}

void CKnob::draw(CDrawContext* context) {
  if (context != nullptr) {
    if (background != nullptr) background->draw(context, size, offset);
    if (handle != nullptr) {
      const CCoord w = handle->getWidth(), h = handle->getHeight();
      // A 50-wide control and a 21-wide handle give floor(29 / 2) = 14, so x = left + 14.
      const CCoord x = size.left + std::floor((size.getWidth() - w) / 2);
      const CCoord y = size.top + std::floor((size.getHeight() - h) / 2);
      handle->draw(context, CRect(x, y, x + w, y + h));
    }
  }
  setDirty(false);
}

bool CKnob::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CKnob") == 0) || CControl::isTypeOf(className);
}
