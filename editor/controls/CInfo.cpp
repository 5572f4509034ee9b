/*
 * Implements the invisible page switch: drawing only clears its dirty flag, and a left press asks
 * the editor to move the plot to its next page.
 */
#include "editor/controls/CInfo.h"

#include <cstring>

#include "editor/controls/CExtendedListener.h"

CInfo::CInfo(const CRect& size, CExtendedListener* editor) : CControl(size, editor, 0), editor(editor) {}

bool CInfo::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CInfo") == 0) || CControl::isTypeOf(className);
}

void CInfo::draw(CDrawContext*) { setDirty(false); }

CMouseEventResult CInfo::onMouseDown(CPoint&, const CButtonState& buttons) {
  // Presses without the left button are left unhandled.
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  if (editor != nullptr) editor->cyclePlotPage();
  return kMouseEventHandled;
}
