/*
 * Fills window[0..H/2-1]; the loop stops before j = H/2, so the values never reach the peak 1.0.
 */
#include "effect/kernels/HammingHalfWindow.h"

#include <cmath>

void buildHammingWindow(double* window, unsigned halfSize) {
  constexpr double kTwoPi = 6.283185307179586;
  for (unsigned j = 0; j < halfSize / 2; ++j) {
    window[j] = 0.54 - 0.46 * std::cos(kTwoPi * j / halfSize);
  }
}
