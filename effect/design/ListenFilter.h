// The band-listen filter: a constant-peak band-pass (peak gain g at the band's
// frequency) that plays the host input's region around one band alone. It runs
// at the host rate on the unprocessed input.
#pragma once

// Coefficients b0, b2, a1, a2 (b1 = 0, a0 = 1).
struct ListenFilter {
  double b0;
  double b2;
  double a1;
  double a2;
};

constexpr ListenFilter kPassThroughListenFilter{1.0, 0.0, 0.0, 0.0};

// listenBand outside 0..7 gives the pass-through. Otherwise the centre is the
// band's frequency in the second set when analyzerChannelMode is 2 (RIGHT),
// else in the first set; Q = 20^(0.5 listenWidth + 0.5), g = 2^(4 listenGain).
// hostRate is the host's own rate (not clamped to the effect's range); a rate
// that is not a positive finite number designs at 44100 Hz. The centre is
// limited below Nyquist like the bands, so the filter stays stable at any rate.
ListenFilter designListenFilter(int listenBand, double listenWidth, double listenGain, int analyzerChannelMode,
                                const double (&bandFreq)[2][8], float hostRate);
