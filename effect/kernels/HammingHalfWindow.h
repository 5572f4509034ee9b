// The rising half of a Hamming window of length H: w[j] = 0.54 - 0.46 cos(2 pi j / H),
// j = 0 .. H/2 - 1 (w[0] = 0.08). It tapers the outer half of the linear-phase
// FIR on each side.
#pragma once

void buildHammingWindow(double* window, unsigned halfSize);
