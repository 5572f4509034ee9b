// The block stage of the linear-phase kernels: uniform block convolution of
// both channel sets with their FIRs (H + 1 taps centred on tap H/2) through
// real transforms of 2H points, with overlap-add.
//
// Each pushed internal sample yields one internal sample out. A block of b
// samples (block = 2b slots, even, 2..2H) is collected at the even slots of
// a 2H-slot buffer (the half-interleaved layout of the real transforms), so
// points 0..b-1 hold the block and points b..2H-1 are zero; the product with
// the FIR's spectrum then gives the plain linear convolution of b + H points
// without wrapping. Its first b points, plus what earlier blocks left in the
// overlap, are emitted over the next b pushes; points b..b+H-1 are added into
// the overlap. Delay: b - 1 for collecting a block plus H/2 for the FIR's
// centre, b + H/2 - 1 internal samples. Until the first block is complete the
// output is zero.
//
// Width 1: one array per channel set. Width 2: one pair array for both sets
// (double 2m + L is point m of lane L; lane 1 the first set, lane 0 the
// second), transformed once. With `grouped` (Width 2 only) the buffer is a
// grouped pair array for the AVX transforms (fft/FftAvxComplex.h: within every
// four slots the second and third exchange places, so the even slots of a
// group, points j and j + 1, lie side by side); output and overlap stay pair
// arrays. Every value is computed by the same additions in every form, so
// the forms agree bit for bit wherever their transforms do; the two-lane
// loops after a block handle both lanes of a point at once
// (ConvolverBlockLoops.h). Width 2 writes only the block's own points: its
// forward transforms take the rest of the buffer as zeros without reading it
// (fftForwardPairBlock, fftForwardAvxBlock), so the buffer is not cleared
// after each block. The state (fill and read position) is handed in
// and taken out by the caller; nothing is allocated and bounds are kept by
// construction: fill < block <= 2H, readPos <= b <= H.
#pragma once

#include <cstdint>

#include "effect/kernels/ConvolverBlockLoops.h"

struct ConvolverArrays {
  double* buffer[2];   // 2H slots each (width 2: [0] holds 2H pairs)
  double* output[2];   // H points each
  double* overlap[2];  // H points each
};

template <int Width>
class LinearConvolver {
 public:
  static constexpr int kArrays = Width == 1 ? 2 : 1;

  // halfSize: H; block: slots per block, even, 2..2H.
  LinearConvolver(const ConvolverArrays& arrays, int32_t halfSize, int32_t block, int32_t fill, int32_t readPos,
                  bool grouped = false)
      : arrays_(arrays),
        halfSize_(halfSize),
        block_(block),
        grouped_(Width == 2 && grouped),
        // A state that does not fit the block starts a new one (never a write beyond 2H slots).
        fill_(fill >= 0 && fill < block && fill % 2 == 0 ? fill : 0),
        readPos_(readPos >= 0 ? readPos : 0) {}

  int32_t fill() const { return fill_; }
  int32_t readPos() const { return readPos_; }

  // Pushes value[set] (set 0 the first channel set) and replaces it by the
  // emitted sample. transform(array, index) turns buffer array `index` into
  // the convolution result in place: forward transform, product with the
  // FIR's spectrum, unscaled inverse.
  template <class Transform>
  void step(double (&value)[2], Transform&& transform) {
    for (int s = 0; s < 2; ++s) {
      double* b = setPoints(arrays_.buffer, s);
      b[slot(fill_)] = value[s];
      if (Width == 1) b[slot(fill_ + 1)] = 0.0;
    }
    fill_ += 2;
    if (fill_ >= block_) completeBlock(transform);
    const bool inRange = readPos_ < halfSize_;
    for (int s = 0; s < 2; ++s) value[s] = inRange ? setPoints(arrays_.output, s)[readPos_ * Width] : 0.0;
    readPos_ += inRange ? 1 : 0;
  }

  // Zeroes the arrays for H (all 2H slots, H output and overlap points).
  static void clear(const ConvolverArrays& arrays, int32_t halfSize) {
    for (int a = 0; a < kArrays; ++a) {
      zero(arrays.buffer[a], 2 * halfSize * Width);
      zero(arrays.output[a], halfSize * Width);
      zero(arrays.overlap[a], halfSize * Width);
    }
  }

 private:
  // Point 0 of channel set s in one of the array groups.
  static double* setPoints(double* const (&group)[2], int s) {
    if (Width == 1) return group[s];
    return group[0] + (s == 0 ? 1 : 0);
  }

  static void zero(double* a, int32_t count) {
    for (int32_t i = 0; i < count; ++i) a[i] = 0.0;
  }

  // Pair unit of slot s in a grouped array (the second and third of every
  // four exchanged).
  static int32_t groupedUnit(int32_t s) { return (s & ~3) | ((s & 1) << 1) | ((s >> 1) & 1); }

  // Offset of slot s of channel set 0's lane in the buffer.
  int32_t slot(int32_t s) const { return grouped_ ? 2 * groupedUnit(s) : s * Width; }

  template <class Transform>
  void completeBlock(Transform& transform) {
    const int32_t h = halfSize_;
    const int32_t b = block_ / 2;
    for (int a = 0; a < kArrays; ++a) {
      double* buffer = arrays_.buffer[a];
      // Width 1: points b..H-1 and H+b..2H-1 := 0 (the odd slots below
      // already hold zeros). Width 2 leaves them: its transforms never read them.
      if constexpr (Width == 1) {
        for (int32_t i = block_; i < 2 * h; ++i) buffer[i] = 0.0;
      }
      transform(buffer, a);
    }
    fill_ = 0;
    if constexpr (Width == 2) {
      convolverBlockLoopsPair(arrays_.buffer[0], arrays_.output[0], arrays_.overlap[0], h, b, grouped_);
      readPos_ = 0;
      return;
    }
    for (int s = 0; s < 2; ++s) {
      const double* r = setPoints(arrays_.buffer, s);
      double* out = setPoints(arrays_.output, s);
      double* over = setPoints(arrays_.overlap, s);
      // Point j of the result sits at slot 2j below H, at slot 2(j - H) + 1 from H on.
      for (int32_t j = 0; j < b; ++j) out[j * Width] = r[2 * j * Width] + over[j * Width];
      // The overlap moves on by b points and takes the result's points b..b+H-1.
      for (int32_t j = 0; j < h - b; ++j) over[j * Width] = over[(j + b) * Width] + r[2 * (b + j) * Width];
      for (int32_t j = h - b; j < h; ++j) over[j * Width] = 0.0 + r[(2 * (j - (h - b)) + 1) * Width];
    }
    readPos_ = 0;
  }

  ConvolverArrays arrays_;
  int32_t halfSize_;
  int32_t block_;
  bool grouped_;
  int32_t fill_;
  int32_t readPos_;
};
