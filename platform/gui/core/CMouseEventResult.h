// What a view answers to a mouse event. kMouseEventHandled after a press makes
// the view receive the moves and the release (it captures the mouse);
// kMouseDownEventHandledButDontNeedMovedOrUpEvents takes the press only.
#pragma once

enum CMouseEventResult {
  kMouseEventNotImplemented = 0,
  kMouseEventHandled,
  kMouseEventNotHandled,
  kMouseDownEventHandledButDontNeedMovedOrUpEvents,
};
