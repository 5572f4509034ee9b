// The twice-rate resampling (Resampler::upBy2 and Resampler::downBy2Late) over
// a whole block of host samples, in the wider forms several output samples at
// once.
//
// Both steps are FIR filters: every output is a sum over a window of the
// history. The wider forms copy the history out of the rings into one straight
// line per channel set, form several neighbouring outputs side by side in the
// lanes of a register (two with SSE2, four with AVX), each with the one-lane
// step's own products and its own summation order from the same +0 start, and
// then push the block's samples into the rings, so the resampler's state ends
// exactly as the sample-by-sample steps leave it.
//
// The callers stay free of SSE2 and AVX: they pass plain values. x86 builds
// run the one-lane steps in every form (their one-lane arithmetic is the x87
// unit's, which no SSE2 form reproduces).
#pragma once

#include "cpu/VectorForm.h"
#include "effect/kernels/Resampler.h"
#include "effect/model/BandType.h"

using TwiceRateResampler = Resampler<double, kChannelSets>;

// Up by 2 over count host samples of each set: in[s][i] is pushed and
// sub[s][2i] and sub[s][2i + 1] get the odd and even samples that
// TwiceRateResampler::upBy2 gives for it. count may be 0 or any length.
void upBy2Block(VectorForm form, TwiceRateResampler& resampler, const double* const (&in)[kChannelSets],
                int count, double* const (&sub)[kChannelSets]);

// Down by 2, one sub-sample late, over count host samples: sub[s][2i] and
// sub[s][2i + 1] are pushed as TwiceRateResampler::downBy2Late pushes its
// first and second values, and out[s][i] gets its output. out may not overlap
// sub.
void downBy2LateBlock(VectorForm form, TwiceRateResampler& resampler, const double* const (&sub)[kChannelSets],
                      int count, double* const (&out)[kChannelSets]);

// The kernels of the wider forms: out[i] = the sum over k = 0..31 of
// coeffs[k] * (x[i + 63 - k] + x[i + k]), summed in that order from +0, for
// i = 0..count-1 (x holds count + 63 values). These are the interpolator's odd
// samples and the decimator's tap pairs alike.
// Two outputs to an SSE2 register.
void halfBandSumsPair(const double* coeffs, const double* x, int count, double* out);
// Four outputs to an AVX register; only where the processor has AVX and the
// operating system saves its registers.
void halfBandSumsAvx(const double* coeffs, const double* x, int count, double* out);
