// The block resamplers: the rings copied into straight lines, the sums of the
// chosen form, the rings brought up to date sample by sample.
#include "effect/kernels/ResamplerBlock.h"

namespace {

// Host samples per pass; the straight copies live on the stack.
constexpr int kChunk = 512;
// Entries before the first output's newest one that its window reaches: 63
// for the interpolator's sums; 63 older odd-phase values and 32 older
// even-phase values for the decimator's.
constexpr int kHistory = 2 * kHalfBandTapCount - 1;
constexpr int kCentreHistory = kHalfBandTapCount;

using HalfBandSums = void (*)(const double*, const double*, int, double*);

// The sums of the widest form the caller allows; null: the one-lane steps.
HalfBandSums halfBandSumsFor(VectorForm form) {
  if (!vectorPathOn(form, kPathResamplerBlock)) return nullptr;
  if (atLeast(form, VectorForm::kAvx)) return halfBandSumsAvx;
  return halfBandSumsPair;
}

}  // namespace

void upBy2Block(VectorForm form, TwiceRateResampler& resampler, const double* const (&in)[kChannelSets],
                int count, double* const (&sub)[kChannelSets]) {
  const HalfBandSums sums = halfBandSumsFor(form);
  if (sums == nullptr) {
    for (int i = 0; i < count; ++i) {
      const double y[kChannelSets] = {in[0][i], in[1][i]};
      double odd[kChannelSets];
      double even[kChannelSets];
      resampler.upBy2(y, odd, even);
      for (int s = 0; s < kChannelSets; ++s) {
        sub[s][2 * i] = odd[s];
        sub[s][2 * i + 1] = even[s];
      }
    }
    return;
  }
  if (count <= 0) return;
  resampler.enterTwiceRate();
  for (int start = 0; start < count; start += kChunk) {
    const int n = count - start < kChunk ? count - start : kChunk;
    for (int s = 0; s < kChannelSets; ++s) {
      // line[kHistory + i] is host sample start + i, line[kHistory - a] the
      // entry pushed a pushes before it.
      alignas(32) double line[kHistory + kChunk];
      alignas(32) double odd[kChunk];
      for (int a = 1; a <= kHistory; ++a) line[kHistory - a] = resampler.interpAt(s, a - 1);
      for (int i = 0; i < n; ++i) line[kHistory + i] = in[s][start + i];
      sums(resampler.halfBand(), line, n, odd);
      double* to = sub[s] + 2 * start;
      for (int i = 0; i < n; ++i) {
        to[2 * i] = odd[i];
        to[2 * i + 1] = line[i + kHistory - 31];  // the host sample 31 pushes back
      }
    }
    for (int i = start; i < start + n; ++i) {
      const double y[kChannelSets] = {in[0][i], in[1][i]};
      resampler.pushInterpOnly(y);
    }
  }
}

void downBy2LateBlock(VectorForm form, TwiceRateResampler& resampler, const double* const (&sub)[kChannelSets],
                      int count, double* const (&out)[kChannelSets]) {
  const HalfBandSums sums = halfBandSumsFor(form);
  if (sums == nullptr) {
    for (int i = 0; i < count; ++i) {
      const double odd[kChannelSets] = {sub[0][2 * i], sub[1][2 * i]};
      const double even[kChannelSets] = {sub[0][2 * i + 1], sub[1][2 * i + 1]};
      double y[kChannelSets];
      resampler.downBy2Late(odd, even, y);
      for (int s = 0; s < kChannelSets; ++s) out[s][i] = y[s];
    }
    return;
  }
  if (count <= 0) return;
  resampler.enterTwiceRate();
  for (int start = 0; start < count; start += kChunk) {
    const int n = count - start < kChunk ? count - start : kChunk;
    for (int s = 0; s < kChannelSets; ++s) {
      // The decimator of host sample i is centred on the first of its two
      // pushes: its taps read the first pushes of host samples i, i - 1, ...,
      // i - 63 and its centre the second push of host sample i - 32. Each
      // phase gets its own straight line: first[kHistory + i] and
      // second[kCentreHistory + i] are host sample start + i's pushes.
      alignas(32) double first[kHistory + kChunk];
      alignas(32) double second[kCentreHistory + kChunk];
      alignas(32) double taps[kChunk];
      for (int a = 1; a <= kHistory; ++a) first[kHistory - a] = resampler.decimAt(s, 2 * a - 1);
      for (int a = 1; a <= kCentreHistory; ++a) second[kCentreHistory - a] = resampler.decimAt(s, 2 * a - 2);
      const double* from = sub[s] + 2 * start;
      for (int i = 0; i < n; ++i) {
        first[kHistory + i] = from[2 * i];
        second[kCentreHistory + i] = from[2 * i + 1];
      }
      sums(resampler.halfBand(), first, n, taps);
      for (int i = 0; i < n; ++i) out[s][start + i] = 0.5 * (second[i] + taps[i]);
    }
    for (int i = start; i < start + n; ++i) {
      const double odd[kChannelSets] = {sub[0][2 * i], sub[1][2 * i]};
      const double even[kChannelSets] = {sub[0][2 * i + 1], sub[1][2 * i + 1]};
      resampler.pushDecimOnly(odd);
      resampler.pushDecimOnly(even);
    }
  }
}
