// One step of a direct-form-I biquad section with its own state, for any lane
// type (a double, a pair of doubles carrying both channel sets, or the four
// doubles of an AVX register). A lane type needs +, -, * and a way to make a
// constant in every lane: a constructor from double, or a specialisation of
// LaneConstant.
#pragma once

template <class Lane>
struct LaneConstant {
  static Lane of(double x) { return Lane(x); }
};

// state: x1, x2 (the last two inputs), y1, y2 (the last two outputs).
// kTinyOffset: the output becomes (y + 1e-30) - 1e-30 before it is stored and
// passed on, which keeps a decaying cascade out of the denormal range where no
// flush-to-zero mode is on.
template <bool kTinyOffset = false, class Lane>
inline Lane runBiquad(const Lane& b0, const Lane& b1, const Lane& b2, const Lane& a1, const Lane& a2, Lane* state,
                      const Lane& x) {
  Lane y = b0 * x + b1 * state[0] + b2 * state[1] - a1 * state[2] - a2 * state[3];
  if constexpr (kTinyOffset) y = (y + LaneConstant<Lane>::of(1e-30)) - LaneConstant<Lane>::of(1e-30);
  state[1] = state[0];
  state[0] = x;
  state[3] = state[2];
  state[2] = y;
  return y;
}
