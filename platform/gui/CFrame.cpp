/*
 * A frame starts with one reference; forget deletes it at zero.
 */
#include "platform/gui/CFrame.h"

CFrame::CFrame(const CRect& size, void* parentWindow) : size(size), parentWindow(parentWindow), references(1) {}

CFrame::~CFrame() = default;

void CFrame::forget() {
  if (--references == 0) delete this;
}
