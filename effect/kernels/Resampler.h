// The resamplers between the host rate and the kernels' internal rates: up by
// 2 and down by 2 (twice-rate kernels), down by 2 and back up (half-rate
// kernels) and down by 4 and back up (quarter-rate kernels), sample by sample,
// with the symmetric half-band and quarter-band filters of
// ResamplerCoefficients.h.
//
// Written once for any lane type: `double` with two channel sets (one ring per
// set) for the one-lane kernels, a pair of doubles with one set for the
// two-lane kernels. A lane type needs a constructor from double, + and *.
//
// Each kernel family runs its decimation ring at its own length (129, 127 or
// 255 entries) and all families share the rings, the positions and the phase.
// Every step names its family; when it differs from the family that ran last
// the whole state is flushed first, so a position left by another family is
// never used and no read or write can fall outside a ring. The rings are
// stored twice over (every push writes entry p and p + length), so each read
// is a plain backwards offset from the newest entry.
//
// Delays in host samples: up by 2 then down by 2: 62.5; up by 2 then
// downBy2Late: 63; the half-rate pair: 126; the quarter-rate pair: 255 (plus
// the internal processing's own delay scaled to the host rate).
#pragma once

#include <cstdint>

#include "effect/kernels/ResamplerCoefficients.h"

enum class ResamplerFamily : int32_t {
  kNone,         // nothing ran since the last flush
  kTwiceRate,    // upBy2 with downBy2 or downBy2Late; decimation ring of 129
  kHalfRate,     // decimateBy2 / interpolateBy2; decimation ring of 127
  kQuarterRate,  // decimateBy4 / interpolateBy4; decimation ring of 255
};

constexpr int decimRingLength(ResamplerFamily family) {
  return family == ResamplerFamily::kTwiceRate ? 129 : family == ResamplerFamily::kHalfRate ? 127 : 255;
}

template <class Lane, int Sets>
class Resampler {
 public:
  static constexpr int kInterpLength = 64;
  static constexpr int kDecimMaxLength = 255;

  // halfBand: the 32 working half-band values (2 x taps), quarterBand: the 96
  // working quarter-band values (4 x taps), one Lane each; both outlive this.
  Resampler(const Lane* halfBand, const Lane* quarterBand) : halfBand_(halfBand), quarterBand_(quarterBand) {
    flush();
  }

  // Clears the rings, the positions and the phase.
  void flush() {
    for (int s = 0; s < Sets; ++s) {
      for (Lane& v : interp_[s]) v = Lane(0.0);
      for (Lane& v : decim_[s]) v = Lane(0.0);
    }
    interpPos_ = 0;
    decimPos_ = 0;
    decimPhase_ = 0;
    family_ = ResamplerFamily::kNone;
  }

  // Applies f to every stored value of set s (both rings); the positions, the
  // phase and the family stay. For clearing one set's history alone.
  template <class F>
  void forEachStored(int s, F&& f) {
    for (Lane& v : interp_[s]) f(v);
    for (Lane& v : decim_[s]) f(v);
  }

  // Takes over the whole state (rings, positions, phase, family) of a
  // resampler that keeps the same history in another lane layout: the x64
  // builds' wider forms run the minimum-phase kernels on the one-lane
  // resampler and the linear-phase kernels on the two-lane one, and the
  // history moves with the kernel, so that either family continues from what
  // the other left, as in the one-lane form, where both use one resampler.
  // convert(from, to) turns the entries of all of from's sets at one ring
  // index into ours (const OtherLane (&)[OtherSets] to Lane (&)[Sets]).
  template <class OtherLane, int OtherSets, class Convert>
  void takeHistory(const Resampler<OtherLane, OtherSets>& from, Convert&& convert) {
    const auto copyRing = [&convert](const auto& source, auto& target, int count) {
      for (int i = 0; i < count; ++i) {
        OtherLane entry[OtherSets];
        for (int s = 0; s < OtherSets; ++s) entry[s] = source[s][i];
        Lane converted[Sets];
        convert(entry, converted);
        for (int s = 0; s < Sets; ++s) target[s][i] = converted[s];
      }
    };
    copyRing(from.interp_, interp_, 2 * kInterpLength);
    copyRing(from.decim_, decim_, 2 * kDecimMaxLength);
    interpPos_ = from.interpPos_;
    decimPos_ = from.decimPos_;
    decimPhase_ = from.decimPhase_;
    decimLength_ = from.decimLength_;
    family_ = from.family_;
  }

  ResamplerFamily family() const { return family_; }
  // Position of the current host sample within its group of 2 or 4.
  int32_t decimPhase() const { return decimPhase_; }

  // For the block forms (ResamplerBlock.h), which filter a whole block from
  // a straight copy of the history and then push the block's samples here,
  // without arithmetic, so the state ends as the steps below leave it.
  const Lane* halfBand() const { return halfBand_; }
  void enterTwiceRate() { enter(ResamplerFamily::kTwiceRate); }
  // The entry of set s pushed `age` pushes ago (0: the newest); age 0..63
  // for the interpolation ring, 0..length-1 for the decimation ring.
  const Lane& interpAt(int s, int age) const { return interp_[s][newestInterp() - age]; }
  const Lane& decimAt(int s, int age) const { return decim_[s][newestDecim() - age]; }
  void pushInterpOnly(const Lane* in) { pushInterp(in); }
  void pushDecimOnly(const Lane* in) { pushDecim(in); }

  // Up by 2: pushes one host sample per set; odd is the value half-way
  // between the host samples n - 32 and n - 31, even is host sample n - 31.
  // The twice-rate processing takes odd first, then even.
  void upBy2(const Lane* in, Lane* odd, Lane* even) {
    enter(ResamplerFamily::kTwiceRate);
    const int w = pushInterp(in);
    for (int s = 0; s < Sets; ++s) {
      const Lane* i = &interp_[s][w];
      Lane sum(0.0);
      for (int k = 0; k < kHalfBandTapCount; ++k) sum = sum + halfBand_[k] * (i[-k] + i[-63 + k]);
      odd[s] = sum;
      even[s] = i[-31];
    }
  }

  // Down by 2: pushes the two processed samples of one host sample (first
  // the one from odd, then the one from even) and gives one host-rate sample,
  // centred 63 pushes back (31.5 host samples).
  void downBy2(const Lane* first, const Lane* second, Lane* out) { downBy2At(first, second, out, 0); }

  // The same decimator one sub-sample later: centred 64 pushes back (32 host
  // samples), so that up by 2 followed by it delays by a whole 63 samples.
  void downBy2Late(const Lane* first, const Lane* second, Lane* out) { downBy2At(first, second, out, 1); }

  // Half rate, first half of one host sample: pushes it; when this host
  // sample completes a pair (the answer is true) down holds one half-rate
  // sample per set, twice the half-band filter's output centred 63 samples
  // back. Every call must be followed by interpolateBy2.
  bool decimateBy2(const Lane* in, Lane* down) {
    enter(ResamplerFamily::kHalfRate);
    const int n = pushDecim(in);
    if (decimPhase_ != 0) return false;
    for (int s = 0; s < Sets; ++s) {
      const Lane* d = &decim_[s][n];
      down[s] = d[-63] + halfBandPairs(d);
    }
    return true;
  }

  // Half rate, second half: when decimateBy2 answered true, processed (the
  // processed half-rate sample per set) is pushed; out is the interpolated
  // host-rate sample, twice the signal (the caller scales it by 0.5), 63 host
  // samples after the half-rate sample it stands for.
  void interpolateBy2(const Lane* processed, Lane* out) {
    enter(ResamplerFamily::kHalfRate);
    if (decimPhase_ == 0) {
      const int w = pushInterp(processed);
      for (int s = 0; s < Sets; ++s) {
        const Lane* i = &interp_[s][w];
        Lane sum(0.0);
        for (int k = 0; k < kHalfBandTapCount; ++k) sum = sum + halfBand_[k] * (i[-63 + k] + i[-k]);
        out[s] = sum;
      }
      decimPhase_ = 1;
    } else {
      const int w = newestInterp();
      for (int s = 0; s < Sets; ++s) out[s] = interp_[s][w - 31];
      decimPhase_ = 0;
    }
  }

  // Quarter rate, first part of one host sample: pushes it; every fourth
  // host sample (the answer is true) down holds one quarter-rate sample per
  // set, the quarter-band low-pass (unity gain) centred 127 samples back.
  // Every call must be followed by interpolateBy4.
  bool decimateBy4(const Lane* in, Lane* down) {
    enter(ResamplerFamily::kQuarterRate);
    const int n = pushDecim(in);
    if (decimPhase_ != 0) return false;
    for (int s = 0; s < Sets; ++s) {
      const Lane* d = &decim_[s][n];
      Lane sum(0.0);
      for (int k = 0; k < 32; ++k) {
        for (int j = 0; j < 3; ++j) {
          const int near = 4 * k + j;  // age of the newer entry of the pair
          sum = sum + quarterBand_[3 * k + j] * (d[-near] + d[-254 + near]);
        }
      }
      down[s] = Lane(0.25) * (d[-127] + sum);
    }
    return true;
  }

  // Quarter rate, second part: when decimateBy4 answered true, processed is
  // pushed; out is polyphase branch 0..3 of the quarter-band interpolator,
  // unity gain, 128 host samples after the signal it stands for.
  void interpolateBy4(const Lane* processed, Lane* out) {
    enter(ResamplerFamily::kQuarterRate);
    const int p = decimPhase_;
    const int w = p == 0 ? pushInterp(processed) : newestInterp();
    for (int s = 0; s < Sets; ++s) {
      const Lane* i = &interp_[s][w];
      if (p == 0) {
        out[s] = i[-32];
        continue;
      }
      Lane sum(0.0);
      for (int k = 0; k < 32; ++k) sum = sum + quarterBand_[p - 1 + 3 * k] * i[-k];
      for (int k = 0; k < 32; ++k) sum = sum + quarterBand_[96 - p - 3 * k] * i[-32 - k];
      out[s] = sum;
    }
    decimPhase_ = p == 3 ? 0 : p + 1;
  }

 private:
  template <class, int>
  friend class Resampler;

  void enter(ResamplerFamily family) {
    if (family_ != family) {
      flush();
      family_ = family;
      decimLength_ = decimRingLength(family);
    }
  }

  // Index of the newest entry in the doubled ring: every age 0..length-1 lies
  // at index - age, inside the storage.
  int newestInterp() const { return (interpPos_ == 0 ? kInterpLength - 1 : interpPos_ - 1) + kInterpLength; }

  int newestDecim() const { return (decimPos_ == 0 ? decimLength_ - 1 : decimPos_ - 1) + decimLength_; }

  int pushInterp(const Lane* in) {
    for (int s = 0; s < Sets; ++s) interp_[s][interpPos_] = interp_[s][interpPos_ + kInterpLength] = in[s];
    interpPos_ = interpPos_ + 1 == kInterpLength ? 0 : interpPos_ + 1;
    return newestInterp();
  }

  int pushDecim(const Lane* in) {
    for (int s = 0; s < Sets; ++s) decim_[s][decimPos_] = decim_[s][decimPos_ + decimLength_] = in[s];
    const int newest = decimPos_ + decimLength_;
    decimPos_ = decimPos_ + 1 == decimLength_ ? 0 : decimPos_ + 1;
    return newest;
  }

  // The half-band decimator's tap pairs around the centre 63 entries before
  // d: the 32 pairs at ages 2k and 126 - 2k.
  Lane halfBandPairs(const Lane* d) const {
    Lane sum(0.0);
    for (int k = 0; k < kHalfBandTapCount; ++k) sum = sum + halfBand_[k] * (d[-2 * k] + d[-126 + 2 * k]);
    return sum;
  }

  void downBy2At(const Lane* first, const Lane* second, Lane* out, int late) {
    enter(ResamplerFamily::kTwiceRate);
    pushDecim(first);
    const int n = pushDecim(second);
    for (int s = 0; s < Sets; ++s) {
      const Lane* d = &decim_[s][n - late];
      out[s] = Lane(0.5) * (d[-63] + halfBandPairs(d));
    }
  }

  const Lane* halfBand_;
  const Lane* quarterBand_;
  alignas(16) Lane interp_[Sets][2 * kInterpLength];
  alignas(16) Lane decim_[Sets][2 * kDecimMaxLength];
  int32_t interpPos_ = 0;
  int32_t decimPos_ = 0;
  int32_t decimPhase_ = 0;
  int32_t decimLength_ = decimRingLength(ResamplerFamily::kNone);
  ResamplerFamily family_ = ResamplerFamily::kNone;
};
