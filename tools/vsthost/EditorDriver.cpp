/*
 * Drives an open effect editor from a host window. Each turn pumps the window's events, feeds due
 * blocks of a test signal through the effect while one plays, idles the editor and sleeps out the
 * rest of the idle interval. run maps one script command onto window input or effect calls,
 * usually ends with settle, and answers false once the window is gone. State shared across calls
 * covers whether the editor is open, whether audio plays, the chunks kept by name, and a race
 * thread armed on the effect's next begin-edit callback. The destructor disarms the hook, joins
 * the thread, closes the editor and stops processing, in that order.
 */
#include "EditorDriver.h"

#include <chrono>
#include <cmath>

#include "CallbackLog.h"
#include "EditorWindow.h"
#include "HostCallback.h"
#include "HostError.h"
#include "HostedEffect.h"
#include "platform/gui/core/PngWriter.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

void sleepMs(int milliseconds) {
  if (milliseconds <= 0) return;
#ifdef _WIN32
  Sleep(static_cast<DWORD>(milliseconds));
#else
  // nanosleep writes the time left back into pause, so a sleep cut short by a signal resumes for
  // the remainder.
  timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&pause, &pause) != 0) {
  }
#endif
}

using Clock = std::chrono::steady_clock;

constexpr double kTwoPi = 6.283185307179586;

// Truncated to whole milliseconds.
int elapsedMs(Clock::time_point since) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

EditorDriver::EditorDriver(HostedEffect& effect, EditorWindow& window, CallbackLog& log, HostCallback* host)
    : effect_(effect), window_(window), log_(log), host_(host) {}

EditorDriver::~EditorDriver() {
  // Disarming first means no new race thread can start; the running one is joined before the
  // editor closes, and processing is switched off last, only if playSines switched it on.
  if (host_ != nullptr) host_->onNextBeginEdit(-1, nullptr);
  joinRace();
  if (open_) close();
  if (playing_) effect_.dispatch(effMainsChanged, 0, 0);
}

const std::vector<uint8_t>& EditorDriver::keptChunk(const std::string& name) const {
  const auto found = chunks_.find(name);
  if (found == chunks_.end()) throw HostError(kExitUsage, "no chunk kept as '" + name + "' (chunk save NAME)");
  return found->second;
}

void EditorDriver::joinRace() {
  if (race_.joinable()) race_.join();
}

// The hook captures the chunk by value, so a later chunk save under the same name does not change
// it. When the effect begins an edit of index, the hook starts a thread that loads the chunk while
// the effect waits for the callback's answer. It then polls raceDone_ each millisecond for at most
// kRaceLimitMs. An earlier thread is joined first so that race_ is not reassigned while joinable.
void EditorDriver::armRace(int index, const std::vector<uint8_t>& chunk) {
  if (host_ == nullptr) throw HostError(kExitUsage, "race: this host cannot watch the effect's callbacks");
  joinRace();
  host_->onNextBeginEdit(index, [this, chunk]() {
    raceDone_ = false;
    log_.note("race: a second thread loads a chunk");
    race_ = std::thread([this, chunk]() {
      effect_.setChunk(chunk, false);
      raceDone_ = true;
    });
    // The effect waits for this answer meanwhile; a load that needs the
    // waiting thread must not hang the host for good.
    const Clock::time_point start = Clock::now();
    while (!raceDone_ && elapsedMs(start) < kRaceLimitMs) sleepMs(1);
    log_.note(raceDone_ ? "race: the load returned" : "race: the load is still running");
  });
}

VstIntPtr EditorDriver::open() {
  const VstIntPtr answer = effect_.dispatch(effEditOpen, 0, 0, window_.parentHandle());
  // Only 0 counts as refusal; any other answer is returned for the report.
  if (answer == 0) throw HostError(kExitEffectRefused, "the effect refused to open its editor (effEditOpen answered 0)");
  open_ = true;
  return answer;
}

void EditorDriver::close() {
  effect_.dispatch(effEditClose);
  open_ = false;
}

void EditorDriver::playSines(const std::vector<std::pair<double, double>>& sines, double sampleRate,
                             int blockSize) {
  const AEffect& record = effect_.record();
  if (record.processReplacing == nullptr) {
    throw HostError(kExitEffectRefused, "the effect has no processReplacing for the test signal");
  }
  // Negative pin counts are taken as 0, and a non-positive block size falls back to 512.
  const int inputs = record.numInputs > 0 ? record.numInputs : 0;
  const int outputs = record.numOutputs > 0 ? record.numOutputs : 0;
  sampleRate_ = sampleRate;
  blockSize_ = blockSize > 0 ? blockSize : 512;
  sines_.clear();
  // Each sine is stored as its phase step per sample and its linear peak. Example: 1000 Hz at
  // 44100 Hz steps about 0.1425 rad per sample, and -6 dBFS gives 10^(-0.3), about 0.501.
  for (const auto& sine : sines) sines_.emplace_back(kTwoPi * sine.first / sampleRate, std::pow(10.0, sine.second / 20.0));
  inputs_.assign(static_cast<size_t>(inputs), std::vector<float>(static_cast<size_t>(blockSize_)));
  outputs_.assign(static_cast<size_t>(outputs), std::vector<float>(static_cast<size_t>(blockSize_)));
  inputPointers_.clear();
  outputPointers_.clear();
  // The pointers are taken after assign and stay valid because the channel vectors are not resized
  // until the next playSines.
  for (auto& channel : inputs_) inputPointers_.push_back(channel.data());
  for (auto& channel : outputs_) outputPointers_.push_back(channel.data());
  // effMainsChanged with 1 switches processing on before the first block; the destructor sends 0.
  effect_.dispatch(effMainsChanged, 0, 1);
  playing_ = true;
  played_ = 0;
  dropped_ = 0;
  playStart_ = Clock::now();
}

void EditorDriver::playDue() {
  // A host late by more than this many blocks drops them rather than
  // catching up all at once. The sines go on from where they stopped, as a
  // real host's stream does after a dropout: a jump in their phase would be a
  // click, whose spectrum lights every band of the analyser.
  constexpr int kMostBlocksPerTurn = 8;
  const double seconds = std::chrono::duration<double>(Clock::now() - playStart_).count();
  // due is the number of samples that wall time calls for since playStart_, less those dropped.
  // Example: after 0.1 s at 44100 Hz, due is 4410; with block 512 and nothing played yet, 8 blocks
  // (4096 samples) run this turn.
  const long long due = static_cast<long long>(seconds * sampleRate_) - dropped_;
  for (int b = 0; b < kMostBlocksPerTurn && played_ + blockSize_ <= due; ++b) {
    for (int i = 0; i < blockSize_; ++i) {
      double sum = 0.0;
      for (const auto& sine : sines_) {
        // The phase comes from the count of samples played, never from wall time, so dropped
        // blocks leave no jump; fmod keeps the argument of sin below 2π.
        sum += sine.second * std::sin(std::fmod(sine.first * static_cast<double>(played_ + i), kTwoPi));
      }
      const auto sample = static_cast<float>(sum);
      // Every input channel gets the same summed sample.
      for (auto& channel : inputs_) channel[static_cast<size_t>(i)] = sample;
    }
    effect_.process(inputPointers_.data(), outputPointers_.data(), blockSize_);
    played_ += blockSize_;
  }
  // Only a backlog beyond 8 blocks is written off, in whole blocks. Example: due 20000, played
  // 4096, block 512 gives 15904 / 512 = 31 blocks, so 15872 samples are dropped.
  if (played_ + static_cast<long long>(kMostBlocksPerTurn) * blockSize_ < due) {
    dropped_ += (due - played_) / blockSize_ * blockSize_;
  }
}

bool EditorDriver::turn() {
  const Clock::time_point start = Clock::now();
  // Once the window is gone, alive_ stays false for good. The editor is still idled this turn.
  if (!window_.pumpEvents()) alive_ = false;
  if (playing_) playDue();
  if (open_) effect_.idleEditor();
  // Pads each turn to kIdleIntervalMs; a turn that overran passes a negative rest, which sleepMs
  // ignores.
  sleepMs(kIdleIntervalMs - elapsedMs(start));
  return alive_;
}

bool EditorDriver::turns(int count) {
  // Stops early as soon as the window is closed.
  for (int i = 0; i < count && alive_; ++i) turn();
  return alive_;
}

bool EditorDriver::waitMs(int milliseconds) {
  const Clock::time_point start = Clock::now();
  while (alive_ && elapsedMs(start) < milliseconds) turn();
  return alive_;
}

bool EditorDriver::run(const ScriptCommand& c) {
  log_.scriptCommand(c.line, c.source);
  switch (c.action) {
    case ScriptAction::Click:
    case ScriptAction::DoubleClick: {
      // A double-click's two clicks are sent at once, as a person's hand
      // makes them: however slowly this host then handles them, their times
      // lie close together.
      const int clicks = c.action == ScriptAction::DoubleClick ? 2 : 1;
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      for (int i = 0; i < clicks; ++i) {
        window_.setButton(c.button, true);
        window_.setButton(c.button, false);
      }
      // Modifiers are released after each command so that they do not carry over into the next
      // one.
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    }
    case ScriptAction::Press:
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      window_.setButton(c.button, true);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    case ScriptAction::Release:
      window_.movePointer(c.x, c.y);
      window_.setButton(c.button, false);
      window_.flushInput();
      return settle();
    case ScriptAction::Move:
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    case ScriptAction::Drag: {
      // The pointer first rests at the start, then the button goes down, then each step moves it.
      // kDragStepTurns idle turns follow each event so the editor handles them one at a time.
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      window_.flushInput();
      if (!turns(kDragStepTurns)) return false;
      window_.setButton(c.button, true);
      window_.flushInput();
      if (!turns(kDragStepTurns)) return false;
      // Multiplying in long before dividing spreads the steps evenly: from x 0 to 100 in 3 steps
      // the pointer visits 33, 66 and 100.
      for (int i = 1; i <= c.steps; ++i) {
        // Even steps, the last one exactly at the end point.
        const long x = c.x + static_cast<long>(c.x1 - c.x) * i / c.steps;
        const long y = c.y + static_cast<long>(c.y1 - c.y) * i / c.steps;
        window_.movePointer(static_cast<int>(x), static_cast<int>(y));
        window_.flushInput();
        if (!turns(kDragStepTurns)) return false;
      }
      window_.setButton(c.button, false);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    }
    case ScriptAction::Wheel:
      window_.holdModifiers(c.modifiers);
      window_.movePointer(c.x, c.y);
      window_.wheel(c.notches);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    case ScriptAction::Key:
      window_.holdModifiers(c.modifiers);
      window_.key(c.text);
      window_.holdModifiers(0);
      window_.flushInput();
      return settle();
    case ScriptAction::Type:
      window_.typeText(c.text);
      window_.flushInput();
      return settle();
    case ScriptAction::Wait:
      return waitMs(c.amount);
    case ScriptAction::Idle:
      return turns(c.amount);
    // The effect commands act on the effect directly, skip settle and only tell whether the window
    // is still open.
    case ScriptAction::Param:
      effect_.setParameter(c.index, c.value);
      return alive_;
    case ScriptAction::Program:
      effect_.dispatch(effSetProgram, 0, c.index);
      return alive_;
    case ScriptAction::ChunkSave:
      // chunk save always takes the bank chunk, while chunk load follows the command's program
      // flag.
      chunks_[c.text] = effect_.getChunk(false);
      return alive_;
    case ScriptAction::ChunkLoad:
      effect_.setChunk(keptChunk(c.text), c.program);
      return alive_;
    case ScriptAction::Race:
      armRace(c.index, keptChunk(c.text));
      return alive_;
    case ScriptAction::Shot: {
      // Settling before the capture lets pending input and idling reach the picture.
      if (!settle()) return false;
      const PixelImage image = window_.capture();
      if (!writePng(image, c.text)) throw HostError(kExitUsage, "cannot write '" + c.text + "'");
      ++shots_;
      return alive_;
    }
    case ScriptAction::Close:
      // open() throws HostError if the effect refuses to reopen its editor.
      close();
      return settle();
    case ScriptAction::Open:
      open();
      return settle();
  }
  return alive_;
}
