/*
 * Maps a weighting number to a static table of 31 per-band dB corrections, ordered from 20 Hz
 * upward; the A and C tables hold the standard's values and the flat table is all zero.
 */
#include "effect/analyzer/AnalyzerWeighting.h"

namespace {

const float kFlat[31] = {};

const float kA[31] = {-50.5f, -44.7f, -39.4f, -34.6f, -30.2f, -26.2f, -22.5f, -19.1f, -16.1f, -13.4f, -10.9f,
                      -8.6f,  -6.6f,  -4.8f,  -3.2f,  -1.9f,  -0.8f,  0.0f,   0.6f,   1.0f,   1.2f,   1.3f,
                      1.2f,   1.0f,   0.5f,   -0.1f,  -1.1f,  -2.5f,  -4.3f,  -6.6f,  -9.3f};

const float kC[31] = {-6.2f, -4.4f, -3.0f, -2.0f, -1.3f, -0.8f, -0.5f, -0.3f, -0.2f, -0.1f, 0.0f,
                      0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  -0.1f, -0.2f, -0.3f,
                      -0.5f, -0.8f, -1.3f, -2.0f, -3.0f, -4.4f, -6.2f, -8.5f, -11.2f};

}  // namespace

const float* analyzerWeightingTable(int weighting) {
  return weighting == 1 ? kA : weighting == 2 ? kC : kFlat;
}
