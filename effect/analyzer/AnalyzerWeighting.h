// The analyser's frequency weightings: 0 dB (FLAT), A and C, in dB for the 31
// nominal third-octave frequencies from 20 Hz (entry 0) to 20 kHz (entry 30),
// tabulated to 0.1 dB as the sound-level-meter standard gives them.
#pragma once

// weighting: 1 A, 2 C, anything else FLAT. 31 values, 20 Hz first.
const float* analyzerWeightingTable(int weighting);
