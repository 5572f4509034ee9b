// The band cascade of one channel set as a plain list of sections, and the
// wavefront forms that run it several sections at once.
//
// A sample passes the chain's sections in order; each section is the
// direct-form-I step of runBiquad with its own state. The wavefront forms
// give every section exactly the one-lane arithmetic on exactly the same
// values, only interleaved differently: at step t section j works on sample
// t - j, so the sections of one step do not depend on each other and sit side
// by side in one register (two with SSE2, four with AVX). The steps at the
// start and at the end of a run, where some sections have no sample yet or
// none left, keep those sections' state untouched. After a run every section
// has taken every sample and its state is what the one-lane cascade leaves.
//
// The callers stay free of SSE2 and AVX: they pass plain values.
#pragma once

#include "cpu/VectorForm.h"
#include "effect/design/BandCoefficients.h"
#include "effect/design/BiquadSection.h"

// Two sections for each of the eight bands.
constexpr int kCascadeMaxSections = 2 * kBandsPerSet;

struct CascadeChain {
  int count = 0;  // sections in use, 0..kCascadeMaxSections
  BiquadSection section[kCascadeMaxSections];
  // x1, x2, y1, y2 of each section: read at the start of a run, written back
  // at its end.
  double* state[kCascadeMaxSections] = {};
};

// stream[s]: the n samples of channel set s, replaced in place by its chain's
// outputs. tinyOffset: every section output becomes (y + 1e-30) - 1e-30, as
// runBiquad<true> does. n may be 0.
// Two sections to an SSE2 register.
void runCascadeWavefrontPair(const CascadeChain (&chains)[kChannelSets], bool tinyOffset,
                             double* const (&stream)[kChannelSets], int n);
// Four sections to an AVX register; only where the processor has AVX and the
// operating system saves its registers.
void runCascadeWavefrontAvx(const CascadeChain (&chains)[kChannelSets], bool tinyOffset,
                            double* const (&stream)[kChannelSets], int n);

// The widest wavefront that the form allows (kTwoLane: SSE2, kAvx and wider:
// AVX). False for kOneLane: nothing runs, the caller keeps its own cascade.
bool runCascadeWavefront(VectorForm form, const CascadeChain (&chains)[kChannelSets], bool tinyOffset,
                         double* const (&stream)[kChannelSets], int n);
