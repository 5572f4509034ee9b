// The fault recovery itself, exercised with instructions that are sure to
// fault (UD2 is defined to raise an invalid-opcode fault on every processor).

#include "cpu/InstructionProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <csignal>
#include <ucontext.h>
#endif

ZEFRA_DEFINE_INSTRUCTION_PROBE(zefraTestFaultingProbe, "ud2");
ZEFRA_DEFINE_INSTRUCTION_PROBE(zefraTestHarmlessProbe, "nop");
// Faults one instruction after its declared fault address: not a probe fault.
ZEFRA_DEFINE_INSTRUCTION_PROBE(zefraTestMisplacedFaultProbe, "nop\n\tud2");

namespace {

constexpr int kUd2Length = 2;

TEST(InstructionProbe, RecoversFromAFaultingInstruction) {
  EXPECT_FALSE(runInstructionProbe(zefraTestFaultingProbe));
  // Recovery leaves nothing behind: the next probes behave the same.
  EXPECT_FALSE(runInstructionProbe(zefraTestFaultingProbe));
  EXPECT_TRUE(runInstructionProbe(zefraTestHarmlessProbe));
}

TEST(InstructionProbe, HarmlessInstructionRunsToTheEnd) {
  EXPECT_TRUE(runInstructionProbe(zefraTestHarmlessProbe));
}

TEST(InstructionProbe, ThreadsProbingAtOnceEachGetTheirOwnAnswer) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&wrong, t] {
      for (int i = 0; i < 50; ++i) {
        const bool faulting = ((i + t) & 1) != 0;
        const bool ran = runInstructionProbe(faulting ? zefraTestFaultingProbe : zefraTestHarmlessProbe);
        if (ran == faulting) {
          ++wrong;
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(wrong.load(), 0);
}

#if defined(_WIN32)

std::atomic<int> foreignFaults{0};

// Stands for a handler of the host: skips a UD2 it is given.
LONG CALLBACK skipUd2(EXCEPTION_POINTERS* exception) {
  if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_ILLEGAL_INSTRUCTION) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  ++foreignFaults;
#if defined(_WIN64)
  exception->ContextRecord->Rip += kUd2Length;
#else
  exception->ContextRecord->Eip += kUd2Length;
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(InstructionProbe, FaultElsewhereGoesToTheHandlersBehind) {
  foreignFaults = 0;
  void* handler = AddVectoredExceptionHandler(0, skipUd2);
  ASSERT_NE(handler, nullptr);
  // Not taken as the probe's fault: the host's handler sees it and resumes.
  EXPECT_TRUE(runInstructionProbe(zefraTestMisplacedFaultProbe));
  EXPECT_EQ(foreignFaults.load(), 1);
  // While the probe's own fault never reaches it.
  EXPECT_FALSE(runInstructionProbe(zefraTestFaultingProbe));
  EXPECT_EQ(foreignFaults.load(), 1);
  RemoveVectoredExceptionHandler(handler);
}

#else

volatile sig_atomic_t foreignFaults = 0;

// Stands for a SIGILL handler of the host: skips a UD2 it is given.
void skipUd2(int, siginfo_t*, void* context) {
  ++foreignFaults;
  auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
  uc->uc_mcontext.gregs[REG_RIP] += kUd2Length;
#else
  uc->uc_mcontext.gregs[REG_EIP] += kUd2Length;
#endif
}

class InstructionProbeSignals : public testing::Test {
 protected:
  void SetUp() override {
    struct sigaction host {};
    host.sa_sigaction = skipUd2;
    host.sa_flags = SA_SIGINFO;
    sigemptyset(&host.sa_mask);
    ASSERT_EQ(sigaction(SIGILL, &host, &saved_), 0);
    foreignFaults = 0;
  }
  void TearDown() override { sigaction(SIGILL, &saved_, nullptr); }

  static bool hostHandlerInstalled() {
    struct sigaction current {};
    sigaction(SIGILL, nullptr, &current);
    return (current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == skipUd2;
  }

 private:
  struct sigaction saved_ {};
};

TEST_F(InstructionProbeSignals, PreviousHandlerIsBackAfterEachProbe) {
  EXPECT_FALSE(runInstructionProbe(zefraTestFaultingProbe));
  EXPECT_TRUE(hostHandlerInstalled());
  EXPECT_TRUE(runInstructionProbe(zefraTestHarmlessProbe));
  EXPECT_TRUE(hostHandlerInstalled());
  EXPECT_EQ(foreignFaults, 0);
}

TEST_F(InstructionProbeSignals, FaultElsewhereGoesToThePreviousHandler) {
  EXPECT_TRUE(runInstructionProbe(zefraTestMisplacedFaultProbe));
  EXPECT_EQ(foreignFaults, 1);
  EXPECT_TRUE(hostHandlerInstalled());
}

TEST(InstructionProbe, RecoversWhileSigillIsBlockedAndKeepsTheMask) {
  sigset_t illegalOnly;
  sigset_t saved;
  sigemptyset(&illegalOnly);
  sigaddset(&illegalOnly, SIGILL);
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &illegalOnly, &saved), 0);

  EXPECT_FALSE(runInstructionProbe(zefraTestFaultingProbe));
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, nullptr, &after);
  EXPECT_EQ(sigismember(&after, SIGILL), 1);

  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

TEST(InstructionProbeDeathTest, FaultElsewhereWithDefaultActionEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        signal(SIGILL, SIG_DFL);
        runInstructionProbe(zefraTestMisplacedFaultProbe);
      },
      testing::KilledBySignal(SIGILL), "");
}

#endif

}  // namespace
