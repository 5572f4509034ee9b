// The channel sets a band control's gesture writes, as bits: bit 0 the first
// set (the control's own first-set parameter), bit 1 the second (that index
// plus 8). The editor gives every band control the bits of the channel mode
// it shows (LEFT 1, RIGHT 2, LINK 3), which are the sets its band operations
// and type writes then edit. A gesture tells the host the begin and end of an
// edit of each parameter it writes and of no other: a host recording in touch
// or latch mode records a parameter only while it is touched.
#pragma once

#include <cstdint>
#include <initializer_list>

class CFrame;

namespace edit_channels {

// Begins (or ends) an edit of each first-set index in `firstIndices` for the
// first set, then of each one's second-set twin for the second set, as the
// bits of `channels` say. Nothing without a frame, and nothing more once the
// frame has lost its editor (the host deleted the effect inside a call): the
// caller then checks that its control is still in its window (isAttached())
// before it goes on.
void begin(CFrame* frame, std::initializer_list<int32_t> firstIndices, int32_t channels);
void end(CFrame* frame, std::initializer_list<int32_t> firstIndices, int32_t channels);

// A gesture under way that began the sets `begun` and now writes the sets
// `now` (the host changed the channel mode meanwhile) begins the sets it has
// not begun yet, before their first value; answers all the sets begun, which
// its end then ends.
int32_t widen(CFrame* frame, std::initializer_list<int32_t> firstIndices, int32_t begun, int32_t now);

}  // namespace edit_channels
