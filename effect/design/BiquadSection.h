// One normalised biquad section (a0 = 1), direct form I:
// y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2].
#pragma once

struct BiquadSection {
  double b0;
  double b1;
  double b2;
  double a1;
  double a2;
};

constexpr BiquadSection kUnityBiquad{1.0, 0.0, 0.0, 0.0, 0.0};
