/*
 * Maps a point to a jog zone by its truncated squared distance from a fixed centre and, on the
 * ring, by quadrant and slope. Also looks up the handle cell's offset for each position in two
 * parallel tables.
 */
#include "editor/controls/JogGeometry.h"

#include <cmath>

namespace {

// This table runs parallel to kHandleY: entry i of each gives the handle's offset for position i.
constexpr int32_t kHandleX[kJogHandlePositions] = {
    35, 34, 34, 33, 32, 32, 31, 31, 30, 30, 29, 29, 29, 29, 28, 28, 28, 28, 28, 29, 29, 29, 29, 29, 30, 30,
    31, 31, 32, 32, 33, 33, 34, 35, 36, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 53,
    54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 66, 67, 68, 69, 69, 70, 71, 71, 72, 72, 73, 73, 73,
    74, 74, 74, 74, 74, 74, 74, 74, 74, 74, 74, 74, 74, 73, 73, 72, 72, 71, 70, 70, 69, 69, 68};

constexpr int32_t kHandleY[kJogHandlePositions] = {
    64, 63, 62, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39,
    38, 37, 36, 35, 34, 33, 33, 32, 31, 30, 30, 29, 28, 28, 27, 27, 26, 26, 26, 25, 25, 25, 25, 25, 25, 25,
    25, 25, 25, 25, 26, 26, 26, 27, 27, 28, 28, 29, 30, 30, 31, 32, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
    42, 43, 44, 45, 46, 47, 48, 49, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 62, 63, 64};

constexpr double kCentreX = 65;
constexpr double kCentreY = 59;
constexpr double kRingInner = 2116;  // 46 squared
constexpr double kRingOuter = 3721;  // 61 squared
constexpr double kDisc = 1600;       // 40 squared

// Single precision also where the compiler keeps wider intermediates (x87).
float roundToSingle(float x) {
  // The store through volatile forces rounding to single precision before the value is compared.
  volatile float v = x;
  return v;
}

}  // namespace

CPoint jogCentre(const CRect& jog) { return CPoint(jog.left + kCentreX, jog.top + kCentreY); }

JogZone jogZoneAt(const CRect& jog, const CPoint& where, bool mono) {
  const CPoint centre = jogCentre(jog);
  const double dx = where.x - centre.x;
  const double dy = where.y - centre.y;
  // Whole numbers as the zone table compares them; kept in double so that no
  // distance can overflow an integer.
  const double d = std::trunc(dx * dx + dy * dy);
  // NaN coordinates fail the self-comparison and give None.
  if (!(d == d)) return JogZone::None;
  // The disc limit 1600 lies below the ring's 2116, so the two never overlap, and 1601..2115 gives
  // None.
  if (d >= kRingInner && d <= kRingOuter) {
    const double e = std::trunc(dx);
    const double f = std::trunc(dy);
    // |f / e| in single precision (e = 0 gives an infinite slope), compared
    // with the limits in double precision.
    const float r = e == 0.0 ? INFINITY : std::fabs(roundToSingle(static_cast<float>(f) / static_cast<float>(e)));
    if (e < 0 && f < 0 && r > 0.33 && r < 1.8 && !mono) return JogZone::Left;
    if (e > 0 && f < 0 && r > 0.33 && r < 1.8 && !mono) return JogZone::Right;
    // SPAN is the only ring button not gated by mono, for example dx = -30 and dy = 45 (d = 2925,
    // r = 1.5).
    if (e < 0 && f > 0 && r > 0.42 && r < 2.3) return JogZone::Span;
    if (e > 0 && f > 0 && r > 0.42 && r < 2.3 && !mono) return JogZone::Matrix;
    // Link takes steep points above the centre on either side. Upper slopes between 1.8 and 2.5
    // fall between Left or Right and Link and give None.
    if (f < 0 && r > 2.5 && !mono) return JogZone::Link;
    return JogZone::None;
  }
  // For example, dx = 30 and dy = 20 give d = 1300, which is the disc.
  if (d <= kDisc) return JogZone::Disc;
  return JogZone::None;
}

CPoint jogHandleOffset(int32_t index) {
  // Clamps the index: -5 reads position 0, and 150 reads position 100.
  if (index < 0) index = 0;
  if (index > kJogHandlePositions - 1) index = kJogHandlePositions - 1;
  return CPoint(kHandleX[index], kHandleY[index]);
}
