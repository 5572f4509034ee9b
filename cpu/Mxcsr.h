// The SSE control and status register (MXCSR) and the set of its bits that
// this processor accepts. Call these only where SSE is usable: in 32-bit x86
// builds that is decided by the caller (see SsePaths.h); in x64
// builds it always is.
#pragma once

#include <cstdint>

constexpr uint32_t kMxcsrDenormalsAreZero = 0x0040;  // denormal inputs read as zero
constexpr uint32_t kMxcsrFlushToZero = 0x8000;       // denormal results written as zero
// The mask of a processor whose FXSAVE image leaves the mask field zero: every
// bit but denormals-are-zero, which such processors lack.
constexpr uint32_t kDefaultMxcsrMask = 0xFFBF;

uint32_t readMxcsr();
// Setting a bit outside processorMxcsrMask() faults.
void writeMxcsr(uint32_t value);

// The mask from the MXCSR_MASK field of an FXSAVE image (0 means the default).
constexpr uint32_t mxcsrMaskFromFxsaveField(uint32_t field) { return field != 0 ? field : kDefaultMxcsrMask; }

// Runs FXSAVE and answers the mask it reports.
uint32_t readMxcsrMaskWithFxsave();

// readMxcsrMaskWithFxsave(), run once per process.
uint32_t processorMxcsrMask();
