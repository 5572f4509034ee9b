// The jog's geometry: which ring button or the centre disc a point falls on,
// and where the handle sits for each of its 101 positions.
#pragma once

#include <cstdint>

#include "platform/gui/core/CPoint.h"
#include "platform/gui/core/CRect.h"

enum class JogZone { None, Left, Right, Span, Matrix, Link, Disc };

// The centre of the ring and disc: (left + 65, top + 59) of the jog's
// rectangle.
CPoint jogCentre(const CRect& jog);

// The zone of a point (frame coordinates) on the jog whose rectangle is given.
// The ring is 46 to 61 pixels from the centre (squared distance 2116..3721),
// its buttons decided by the quadrant and the slope |dy / dx|; the disc lies
// within 40 pixels. With mono, only the SPAN button of the ring answers.
JogZone jogZoneAt(const CRect& jog, const CPoint& where, bool mono);

// The handle's 101 positions, running clockwise over the top from the lower
// left (0) to the lower right (100): the offset of the 27 x 27 handle cell's
// top-left corner from the jog's top-left corner. Indices outside 0..100 are
// taken as the nearest end.
constexpr int32_t kJogHandlePositions = 101;
constexpr int32_t kJogHandleSize = 27;
CPoint jogHandleOffset(int32_t index);
