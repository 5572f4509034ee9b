// Fault recovery for instruction probes on Linux: a temporary SIGILL handler
// and sigsetjmp/siglongjmp.

#include "cpu/InstructionProbe.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <mutex>

#include <pthread.h>

namespace {

struct ProbeContext {
  const InstructionProbe* probe;
  sigjmp_buf resume;
};

std::mutex probeMutex;
// Written under probeMutex before the handler is installed; read by the handler.
std::atomic<ProbeContext*> activeProbe{nullptr};
struct sigaction previousAction;

// A SIGILL that is not ours goes where it would have gone without the probe.
void passOn(int signal, siginfo_t* info, void* context) {
  if (previousAction.sa_flags & SA_SIGINFO) {
    previousAction.sa_sigaction(signal, info, context);
    return;
  }
  if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
    previousAction.sa_handler(signal);
    return;
  }
  // Default action (an ignored SIGILL from a fault is fatal as well): put it
  // back and return, so the instruction faults again and ends the process as it
  // would have without us.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
}

void onIllegalInstruction(int signal, siginfo_t* info, void* context) {
  ProbeContext* active = activeProbe.load(std::memory_order_acquire);
  if (active != nullptr && info != nullptr && info->si_addr == active->probe->faultAddress) {
    siglongjmp(active->resume, 1);
  }
  passOn(signal, info, context);
}

// Kept apart so that no local of the caller lives across the jump.
bool runRecoverable(ProbeContext& context) {
  if (sigsetjmp(context.resume, 1) != 0) {
    return false;
  }
  context.probe->run();
  return true;
}

}  // namespace

bool runInstructionProbe(const InstructionProbe& probe) {
  std::lock_guard<std::mutex> lock(probeMutex);

  ProbeContext context{};
  context.probe = &probe;
  activeProbe.store(&context, std::memory_order_release);

  struct sigaction action {};
  action.sa_sigaction = onIllegalInstruction;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGILL, &action, &previousAction) != 0) {
    activeProbe.store(nullptr, std::memory_order_release);
    return false;
  }

  // A fault while SIGILL is blocked would bypass the handler and end the
  // process; unblock it for the probe.
  sigset_t illegalOnly;
  sigset_t previousMask;
  sigemptyset(&illegalOnly);
  sigaddset(&illegalOnly, SIGILL);
  pthread_sigmask(SIG_UNBLOCK, &illegalOnly, &previousMask);

  const bool ran = runRecoverable(context);

  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  sigaction(SIGILL, &previousAction, nullptr);
  activeProbe.store(nullptr, std::memory_order_release);
  return ran;
}
