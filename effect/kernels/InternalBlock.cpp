/*
 * Turns the host block size into an internal block length in buffer slots, by sample-rate tier and
 * KEX, then clamps it to a completable step.
 */
#include "effect/kernels/InternalBlock.h"

int32_t usableInternalBlock(int64_t block, bool kex, int32_t fftSize) {
  const int64_t step = kex ? 4 : 2;
  // Clamping comes before rounding down, so the result stays at most fftSize.
  if (block > fftSize) block = fftSize;
  // Example: 10 with KEX becomes 8; 1, 0 or a negative block becomes the step.
  block -= block % step;
  if (block < step) block = step;
  return static_cast<int32_t>(block);
}

int32_t internalBlockForHostBlock(int32_t hostRateInt, int32_t hostBlock, bool kex, int32_t fftSize) {
  const int64_t divisor = hostRateInt <= 50000 ? 1 : hostRateInt <= 100000 ? 2 : 4;
  int64_t block = (2 * static_cast<int64_t>(hostBlock)) / divisor;
  if (kex) block *= 2;
  return usableInternalBlock(block, kex, fftSize);
}

int32_t internalBlockForSizeChange(int32_t hostRateInt, int32_t hostBlock, bool kex, int32_t fftSize) {
  const int64_t s = hostBlock;
  // These tiers end one below internalBlockForHostBlock's: at exactly 50000 Hz a host block of 512
  // gives 512 here, 1024 there.
  int64_t block = hostRateInt <= 49999 ? 2 * s : hostRateInt <= 99999 ? s : s / 2;
  if (kex) block *= 2;
  return usableInternalBlock(block, kex, fftSize);
}
