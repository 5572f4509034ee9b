// The mouse cursors a view can ask the frame for, by number.
#pragma once

enum CCursorType {
  kCursorDefault = 0,
  kCursorCrosshair = 10,  // the system's cross cursor
};
