// Fault recovery for instruction probes on Windows: a vectored exception
// handler that resumes a faulted probe at its resume label.

#include "cpu/InstructionProbe.h"

#include <atomic>
#include <cstdint>
#include <mutex>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

struct ProbeContext {
  const InstructionProbe* probe;
  DWORD thread;
  volatile LONG faulted;
};

std::mutex probeMutex;
std::atomic<ProbeContext*> activeProbe{nullptr};

LONG CALLBACK onProbeException(EXCEPTION_POINTERS* exception) {
  ProbeContext* active = activeProbe.load(std::memory_order_acquire);
  if (active == nullptr || GetCurrentThreadId() != active->thread) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const EXCEPTION_RECORD* record = exception->ExceptionRecord;
  if (record->ExceptionCode != EXCEPTION_ILLEGAL_INSTRUCTION ||
      record->ExceptionAddress != active->probe->faultAddress) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  active->faulted = 1;
  const uintptr_t resume = reinterpret_cast<uintptr_t>(active->probe->resumeAddress);
#if defined(_WIN64)
  exception->ContextRecord->Rip = static_cast<DWORD64>(resume);
#else
  exception->ContextRecord->Eip = static_cast<DWORD>(resume);
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

bool runInstructionProbe(const InstructionProbe& probe) {
  std::lock_guard<std::mutex> lock(probeMutex);

  ProbeContext context{&probe, GetCurrentThreadId(), 0};
  activeProbe.store(&context, std::memory_order_release);

  // First in the chain, so a handler of the host cannot take our fault.
  void* handler = AddVectoredExceptionHandler(1, onProbeException);
  if (handler == nullptr) {
    activeProbe.store(nullptr, std::memory_order_release);
    return false;
  }
  probe.run();
  RemoveVectoredExceptionHandler(handler);

  activeProbe.store(nullptr, std::memory_order_release);
  return context.faulted == 0;
}
