// What a frame asks of the editor that made it: the begin and end of a user's
// edit of a parameter, told to the host, and an idle turn for the host while a
// control works for a long time. The VST editor binding implements it.
#pragma once

#include <cstdint>

class EditorInterface {
 public:
  virtual ~EditorInterface() = default;
  virtual void beginEdit(int32_t index) = 0;
  virtual void endEdit(int32_t index) = 0;
  virtual void doIdleStuff() {}
};
