/*
 * Saves MXCSR when constructed, ORs in flush-to-zero (plus denormals-are-zero when the mask has
 * it), and writes the saved value back when destroyed.
 */
#include "cpu/DenormalModeGuard.h"

#include "cpu/Mxcsr.h"

DenormalModeGuard::DenormalModeGuard() : DenormalModeGuard(processorMxcsrMask()) {}

DenormalModeGuard::DenormalModeGuard(uint32_t mxcsrMask) : savedMxcsr_(readMxcsr()) {
  writeMxcsr(savedMxcsr_ | modeBits(mxcsrMask));
}

DenormalModeGuard::~DenormalModeGuard() { writeMxcsr(savedMxcsr_); }

uint32_t DenormalModeGuard::modeBits(uint32_t mxcsrMask) {
  // With the default mask 0xFFBF this gives 0x8000 alone; a mask with bit 0x40 gives 0x8040.
  return kMxcsrFlushToZero | (mxcsrMask & kMxcsrDenormalsAreZero);
}
