// Direct access to the CPUID instruction.
#pragma once

#include <cstdint>

struct CpuidRegisters {
  uint32_t a;
  uint32_t b;
  uint32_t c;
  uint32_t d;
};

// 1 when the processor has the CPUID instruction, 0 when it has not. Always 1
// on x86-64; on 32-bit x86 the instruction exists exactly when the ID flag
// (bit 21) of EFLAGS can be toggled, so nothing has to fault to find out.
int isCpuidSupported();

// Runs CPUID with the given leaf (sub-leaf 0). Only call it when
// isCpuidSupported() answered 1.
CpuidRegisters readCpuid(uint32_t leaf);

// XCR0, the register that says which register states the operating system
// saves on a task switch (XGETBV with ecx = 0). Only call it when CPUID leaf 1
// reports OSXSAVE (ecx bit 27); elsewhere the instruction faults.
uint64_t readXcr0();
