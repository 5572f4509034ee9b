// Switches the SSE unit to flush denormals to zero for one scope and puts the
// previous mode back when the scope ends, on every return path.
//
// Flush-to-zero is always set; denormals-are-zero only where the processor
// supports it (its MXCSR mask has the bit), since setting it elsewhere faults.
// The rest of MXCSR (rounding, exception masks) is left as the caller had it.
// Construct it only where SSE is usable (see Mxcsr.h). It affects SSE/SSE2
// arithmetic only, not x87.
#pragma once

#include <cstdint>

class DenormalModeGuard {
 public:
  // Uses the processor's own MXCSR mask.
  DenormalModeGuard();
  // Uses the given mask instead, e.g. one already read.
  explicit DenormalModeGuard(uint32_t mxcsrMask);
  ~DenormalModeGuard();

  DenormalModeGuard(const DenormalModeGuard&) = delete;
  DenormalModeGuard& operator=(const DenormalModeGuard&) = delete;

  // The MXCSR bits the guard sets for a processor with the given mask.
  static uint32_t modeBits(uint32_t mxcsrMask);

 private:
  uint32_t savedMxcsr_;
};
