// The host's side of an open editor: opens and closes it in the host's
// window, gives it idle turns as a host's GUI loop does (effEditIdle about
// every 15 ms), and plays the commands of an input script.
//
// After each input command the host idles for a while (kSettleTurns turns)
// so that the editor, which reads its window's events in its idle, has taken
// the input and drawn the result before the next command; a drag gives the
// editor kDragStepTurns turns per step, so that each step is its own move.
//
// With a test signal set (playSine), every turn also plays the signal through
// the effect's processReplacing in blocks, as much as the time since it began
// asks for (a host's audio, kept on the GUI thread here), so that the
// editor's meters and analyser show it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EditorScript.h"
#include "platform/vst/VstAbi.h"

class CallbackLog;
class EditorWindow;
class HostCallback;
class HostedEffect;

class EditorDriver {
 public:
  static constexpr int kIdleIntervalMs = 15;
  static constexpr int kSettleTurns = 4;
  static constexpr int kDragStepTurns = 2;

  // How long the host's answer to a begin of edit waits for a race's load.
  static constexpr int kRaceLimitMs = 10000;

  // host: for the race command (none without it).
  EditorDriver(HostedEffect& effect, EditorWindow& window, CallbackLog& log, HostCallback* host = nullptr);
  // Closes the editor if it is still open.
  ~EditorDriver();
  EditorDriver(const EditorDriver&) = delete;
  EditorDriver& operator=(const EditorDriver&) = delete;

  // effEditOpen with the host's window; answers the effect's answer. Throws
  // HostError(kExitEffectRefused) when it answers 0.
  VstIntPtr open();
  // effEditClose.
  void close();
  bool isOpen() const { return open_; }

  // One turn of the host's loop: the window's own events, the editor's idle
  // (while open), then the rest of the interval. Answers false once a person
  // has closed the window.
  bool turn();
  // Turns until `turns` have run or the window was closed.
  bool turns(int count);
  bool waitMs(int milliseconds);

  // Runs one script command (logged first). Answers false when a person
  // closed the window meanwhile. Throws HostError for a command that fails.
  bool run(const ScriptCommand& command);

  int shotsTaken() const { return shots_; }

  // Resumes the effect and from now on plays the sum of the sines (each a
  // frequency in Hz and a peak level in dBFS) on every input, in blocks of
  // blockSize samples at sampleRate. Throws HostError(kExitEffectRefused)
  // when the effect has no processReplacing.
  void playSines(const std::vector<std::pair<double, double>>& sines, double sampleRate, int blockSize);
  // Samples played so far.
  long long samplesPlayed() const { return played_; }

 private:
  bool settle() { return turns(kSettleTurns); }
  // The blocks due since the signal began (a few at most per turn).
  void playDue();
  // The chunk kept under a name; HostError(kExitUsage) when there is none.
  const std::vector<uint8_t>& keptChunk(const std::string& name) const;
  // Arms the race: a second thread loads the chunk when the effect begins
  // an edit of index, and the host's answer waits for it.
  void armRace(int index, const std::vector<uint8_t>& chunk);
  void joinRace();

  HostedEffect& effect_;
  EditorWindow& window_;
  CallbackLog& log_;
  HostCallback* host_;
  // Chunks kept by `chunk save`.
  std::map<std::string, std::vector<uint8_t>> chunks_;
  // The race's loading thread, and whether its load has returned.
  std::thread race_;
  std::atomic<bool> raceDone_{false};
  bool open_ = false;
  bool alive_ = true;
  int shots_ = 0;

  // The test signal.
  bool playing_ = false;
  // Per sine: the phase step per sample and the amplitude.
  std::vector<std::pair<double, double>> sines_;
  double sampleRate_ = 44100.0;
  int blockSize_ = 512;
  long long played_ = 0;   // samples processed
  long long dropped_ = 0;  // samples of time skipped while the host was late
  std::chrono::steady_clock::time_point playStart_;
  std::vector<std::vector<float>> inputs_, outputs_;
  std::vector<float*> inputPointers_, outputPointers_;
};
