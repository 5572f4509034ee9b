// Executing an instruction that the processor or the operating system may not
// support, without crashing when it faults.
//
// A probe is a tiny assembler routine: its first instruction is the one under
// test ("fault" label), followed by the rest of the probe and then the resume
// label and a return. runInstructionProbe() calls the routine with a temporary
// fault handler in place that recovers only from an illegal-instruction fault
// raised exactly at the probe's fault label, on the probing thread:
//   - Linux: a SIGILL handler installed with sigaction for the probe and
//     restored afterwards; it returns to the caller with siglongjmp.
//   - Windows: a vectored exception handler added for the probe and removed
//     afterwards; it continues execution at the resume label.
// Any other SIGILL or exception is passed on to whoever handled it before.
// Probes are serialised by a process-wide lock, so several threads may probe at
// once. The routines are written in assembler so that they run whatever the
// instruction set the surrounding translation unit is compiled for.
#pragma once

struct InstructionProbe {
  void (*run)();
  const void* faultAddress;   // the instruction under test
  const void* resumeAddress;  // where a faulted probe continues (the final return)
};

// true when the probe ran to its end without a fault, false when its
// instruction faulted (or the fault handler could not be installed).
bool runInstructionProbe(const InstructionProbe& probe);

#define ZEFRA_PROBE_STRINGIFY2(x) #x
#define ZEFRA_PROBE_STRINGIFY(x) ZEFRA_PROBE_STRINGIFY2(x)
// Assembler name of a C symbol (a leading underscore on 32-bit Windows).
#define ZEFRA_PROBE_SYMBOL(id) ZEFRA_PROBE_STRINGIFY(__USER_LABEL_PREFIX__) #id

#if defined(__ELF__)
#define ZEFRA_PROBE_LABEL(id) \
  ".globl " ZEFRA_PROBE_SYMBOL(id) "\n.hidden " ZEFRA_PROBE_SYMBOL(id) "\n" ZEFRA_PROBE_SYMBOL(id) ":\n"
#else
#define ZEFRA_PROBE_LABEL(id) ".globl " ZEFRA_PROBE_SYMBOL(id) "\n" ZEFRA_PROBE_SYMBOL(id) ":\n"
#endif

// Defines the probe `name` (a static InstructionProbe) from AT&T assembler text
// whose first instruction is the one under test. Use at namespace scope in a
// .cpp file; the name must be unique in the program. The routine is a naked
// function: the compiler adds no prologue or epilogue, so a probe resumed at
// its final return goes straight back to its caller.
#define ZEFRA_DEFINE_INSTRUCTION_PROBE(name, instructions)                                              \
  extern "C" const char name##_fault[];                                                                \
  extern "C" const char name##_resume[];                                                               \
  __attribute__((naked, noinline, noclone)) static void name##_run() {                                 \
    __asm__(ZEFRA_PROBE_LABEL(name##_fault) "\t" instructions "\n" ZEFRA_PROBE_LABEL(name##_resume) "\tret\n"); \
  }                                                                                                    \
  static const InstructionProbe name = {name##_run, name##_fault, name##_resume}
