// The block length of the linear-phase kernels (internal samples counted as
// buffer slots: two per sample) from the host's block size.
#pragma once

#include <cstdint>

// setBlockSize: 2s divided by 1 up to 50000 Hz, by 2 up to 100000 Hz, by 4
// above; doubled with KEX; then made usable (below).
int32_t internalBlockForHostBlock(int32_t hostRateInt, int32_t hostBlock, bool kex, int32_t fftSize);

// KEX and Resolution changes: 2s below 50000 Hz, s below 100000 Hz, s/2
// from 100000 Hz; doubled with KEX; then made usable.
int32_t internalBlockForSizeChange(int32_t hostRateInt, int32_t hostBlock, bool kex, int32_t fftSize);

// A block the kernels can complete: the block test compares a count that
// steps by 2 (by 4 where the twice-rate kernel pushes two samples per host
// sample, i.e. with KEX), so the length is rounded down to that step, at least
// one step and at most fftSize (2H). Even lengths within range are unchanged.
int32_t usableInternalBlock(int64_t block, bool kex, int32_t fftSize);
