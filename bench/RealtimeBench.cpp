// Realtime factor (time spent in the processing calls over the duration of
// the audio processed; below 1 is faster than real time) of the three
// editions, loaded as plug-in libraries and driven through their effect
// record, side by side with another maker's parametric equaliser (the LSP
// "para-equalizer-x16-stereo" VST 2.4 library of Debian's lsp-plugins-vst)
// in its IIR, FIR and FFT modes with comparable bands, through the same host
// road (bench/BenchHost.h).
//
// The whole product of editions, rates, settings, blocks, precisions and
// signals would run for hours; the cases are a representative table instead:
//   Rate/...       every edition (Vanta and Quilo in linear and in minimum
//                  phase) and each LSP mode at the six common rates, block
//                  512, 32-bit, the common setting below;
//   then one dimension at a time from 48000 Hz, block 512, 32-bit:
//   Setting/...    LinPhase and KEX (Dorra: KEX);
//   Resolution/... Vanta's LOW, MED, HIGH (and HIGH with KEX);
//   Block/...      host blocks 64, 256, 1024, 4096;
//   Precision/...  the 32-bit and the 64-bit call;
//   Tail/...       silence right after loud noise: the filters' state
//                  decaying through the denormal range;
//   Form/...       every edition and mode in each vector form (one-lane,
//                  two-lane, avx) at blocks 512 and 4096;
//   Versus/...     each edition and mode against the LSP mode it is
//                  compared with, 48000 Hz, blocks 512 and 4096, 32-bit, the
//                  effect's own form: both loaded at once and fed in
//                  alternating rounds of 0.5 s, so that both meet the same
//                  state of the machine; the counter `ratio` is the median of
//                  the rounds' ratios (ours over LSP's).
// Every other group runs the form the effect chooses itself (the widest the
// processor offers). A form is forced through the loaded library by the
// environment variable ZEFRA_VECTOR_FORM, which narrows the effect's choice
// (cpu/VectorForm.h); forms the processor lacks are skipped with a message.
//
// The common setting, the same in both channel sets: a low cut 24 dB/oct at
// 80 Hz, peaking bands at 200 Hz (+6 dB), 500 Hz (-4), 1 kHz (+3), 2 kHz (-3)
// and 4 kHz (+2), all Q 1, a high shelf at 8 kHz (+4 dB) and a high cut
// 12 dB/oct at 16 kHz. LSP gets the same eight filters (high-pass slope x2,
// bells, high shelf, low-pass slope x1), stereo-linked.
//
// Times are CPU time of the calling thread (clock_gettime with
// CLOCK_THREAD_CPUTIME_ID) around each processing call: on a shared machine
// wall time would also count the turns of other processes.
//
// Counters: rtf (the realtime factor, the median of the iterations'),
// worst_us (the slowest single call: the least over the iterations of each
// iteration's slowest, so that a call slowed by another process on the
// machine does not count), budget_us (the time one block of audio lasts),
// worst_of_budget, latency (samples reported to the host), and vs_lsp_iir / vs_lsp_fir / vs_lsp_fft: this case's rtf
// over that of the LSP mode in the same conditions (below 1: ours is faster),
// where the LSP case ran earlier in the same run. Tail cases carry
// vs_loud: their rtf over that of the same setting on loud noise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "cpu/VectorForm.h"

namespace {

enum class Who { Vanta, Quilo, Dorra, LspIir, LspFir, LspFft };

struct Case {
  Who who = Who::Vanta;
  double rate = 48000.0;
  int block = 512;
  int precision = 32;
  bool linPhase = true;
  bool kex = false;
  int resolution = 0;  // Vanta: 0 LOW, 1 MED, 2 HIGH
  bool tail = false;
  const char* form = nullptr;  // a VectorForm name, or null: the effect's own choice
};

bool isLsp(Who who) { return who == Who::LspIir || who == Who::LspFir || who == Who::LspFft; }

std::string libraryOf(Who who) {
  switch (who) {
    case Who::Vanta:
      return ZEFRA_BENCH_VANTA;
    case Who::Quilo:
      return ZEFRA_BENCH_QUILO;
    case Who::Dorra:
      return ZEFRA_BENCH_DORRA;
    default:
      return ZEFRA_BENCH_LSP_EQ;
  }
}

// ---- settings ----

struct Band {
  int type;  // our band type step
  double hz;
  double gainDb;  // response gain
};
constexpr Band kBands[8] = {{1, 80, 0},    {3, 200, 6},  {3, 500, -4}, {3, 1000, 3},
                            {3, 2000, -3}, {3, 4000, 2}, {4, 8000, 4}, {5, 16000, 0}};

float stepValue(int step, int steps) { return (static_cast<float>(step) + 0.5f) / static_cast<float>(steps); }

// Our parameters: 0 Power, 1 KEX, 3 LinPhase, 4 Resolution, 5 Output; band
// types 6.., frequencies 22.., Q 38.., gains 54.., second set 8 further on.
void setOurs(BenchEffect& fx, const Case& c) {
  // Bands first in minimum phase (no FIR build per value), the linear-phase
  // switch last: one FIR build.
  fx.setParameter(3, 0.25f);
  fx.setParameter(0, 0.75f);
  fx.setParameter(5, 0.5f);
  for (int b = 0; b < 8; ++b) {
    for (int set = 0; set < 2; ++set) {
      const int o = b + 8 * set;
      fx.setParameter(6 + o, stepValue(kBands[b].type, 14));
      fx.setParameter(22 + o, static_cast<float>(std::log10(kBands[b].hz / 20.0) / 3.0));
      fx.setParameter(38 + o, 0.5f);  // Q 1 for peaking bands, 0.707 for the others
      fx.setParameter(54 + o, static_cast<float>(0.5 + kBands[b].gainDb / 48.0));
    }
  }
  fx.setParameter(4, stepValue(c.resolution, 3));
  fx.setParameter(1, c.kex ? 0.75f : 0.25f);
  if (c.linPhase) fx.setParameter(3, 0.75f);
}

// LSP's parameters (found through vsthost info): 3 mode (IIR, FIR, FFT,
// SPM); band i at 13 + 9i: type, filter mode, slope, two switches,
// frequency 10·2400^v Hz, gain (v − 0.5)·72 dB, Q 100·v.
void setLsp(BenchEffect& fx, Who who) {
  fx.setParameter(3, who == Who::LspIir ? 0.0f : who == Who::LspFir ? 0.45f : 0.8f);
  // Types: 0.17 bell, 0.3 high-pass, 0.43 high shelf, 0.55 low-pass;
  // slopes: 0.0 x1, 0.45 x2.
  const float type[8] = {0.3f, 0.17f, 0.17f, 0.17f, 0.17f, 0.17f, 0.43f, 0.55f};
  const float slope[8] = {0.45f, 0, 0, 0, 0, 0, 0, 0};
  const float q[8] = {0.00707f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.00707f, 0.00707f};
  for (int b = 0; b < 8; ++b) {
    const int base = 13 + 9 * b;
    fx.setParameter(base, type[b]);
    fx.setParameter(base + 2, slope[b]);
    fx.setParameter(base + 5, static_cast<float>(std::log(kBands[b].hz / 10.0) / std::log(2400.0)));
    fx.setParameter(base + 6, static_cast<float>(0.5 + kBands[b].gainDb / 72.0));
    fx.setParameter(base + 7, q[b]);
  }
}

// ---- the stream ----

template <typename Sample>
struct Stream {
  std::vector<Sample> loud[2];
  std::vector<Sample> silence;
  std::vector<Sample> out[2];
  explicit Stream(int block) : silence(static_cast<size_t>(block), Sample(0)) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-0.5, 0.5);
    for (auto& channel : loud) {
      channel.resize(static_cast<size_t>(block) * 64);
      for (Sample& v : channel) v = static_cast<Sample>(u(rng));
    }
    for (auto& channel : out) channel.resize(static_cast<size_t>(block));
  }
};

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Timing {
  double seconds = 0.0;
  double worst = 0.0;
};

// `frames` of audio through the effect in blocks; loud noise (cycling
// through 64 blocks of it) or silence.
template <typename Sample>
Timing feed(BenchEffect& fx, Stream<Sample>& s, int block, long frames, bool quiet, long& position) {
  Timing t;
  Sample* out[2] = {s.out[0].data(), s.out[1].data()};
  for (long done = 0; done < frames; done += block) {
    Sample* in[2];
    if (quiet) {
      in[0] = in[1] = s.silence.data();
    } else {
      const size_t at = static_cast<size_t>(position % 64) * static_cast<size_t>(block);
      in[0] = s.loud[0].data() + at;
      in[1] = s.loud[1].data() + at;
    }
    ++position;
    const double start = threadSeconds();
    fx.process(in, out, block);
    const double took = threadSeconds() - start;
    t.seconds += took;
    t.worst = std::max(t.worst, took);
  }
  return t;
}

// Results kept for the ratios: rtf by (who, conditions).
std::map<std::string, double>& results() {
  static std::map<std::string, double> r;
  return r;
}

std::string conditions(const Case& c) {
  return std::to_string(static_cast<long>(c.rate)) + "/" + std::to_string(c.block) + "/" +
         std::to_string(c.precision) + (c.tail ? "/tail" : "");
}

std::string settingKey(const Case& c) {
  return std::to_string(static_cast<int>(c.who)) + (c.linPhase ? "L" : "M") + (c.kex ? "K" : "") +
         std::to_string(c.resolution) + "/" + conditions(c);
}

// The form the next effect instance starts in (read by its constructor).
bool chooseForm(const char* name, std::string& why) {
  if (name == nullptr) {
    unsetenv("ZEFRA_VECTOR_FORM");
    return true;
  }
  VectorForm form = VectorForm::kOneLane;
  if (!parseVectorForm(name, &form)) {
    why = std::string("no vector form named ") + name;
    return false;
  }
  if (!vectorFormAvailable(form)) {
    why = std::string("the processor lacks the ") + name + " form";
    return false;
  }
  setenv("ZEFRA_VECTOR_FORM", name, 1);
  return true;
}

template <typename Sample>
void measure(benchmark::State& state, const Case& c) {
  std::unique_ptr<BenchEffect> fx;
  std::string why;
  if (!isLsp(c.who) && !chooseForm(c.form, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  try {
    fx.reset(new BenchEffect(libraryOf(c.who), c.rate, c.block));
    if (isLsp(c.who)) {
      setLsp(*fx, c.who);
    } else {
      setOurs(*fx, c);
    }
    fx->start(c.precision);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  Stream<Sample> stream(c.block);
  long position = 0;
  // Warm-up: filters settle, lazily built state gets built.
  feed(*fx, stream, c.block, static_cast<long>(c.rate / 2), false, position);
  const long timed = static_cast<long>(2 * c.rate);
  const double audio = static_cast<double>((timed + c.block - 1) / c.block * c.block) / c.rate;
  std::vector<double> factors;
  double worst = 1e300;
  for (auto _ : state) {
    if (c.tail) feed(*fx, stream, c.block, static_cast<long>(c.rate / 2), false, position);
    const Timing t = feed(*fx, stream, c.block, timed, c.tail, position);
    state.SetIterationTime(t.seconds);
    factors.push_back(t.seconds / audio);
    worst = std::min(worst, t.worst);
  }
  // The median iteration: one slowed by the rest of the machine moves it
  // less than it would move the mean.
  std::sort(factors.begin(), factors.end());
  const double rtf = factors[factors.size() / 2];
  const double budget = c.block / c.rate;
  state.counters["rtf"] = rtf;
  state.counters["worst_us"] = worst * 1e6;
  state.counters["budget_us"] = budget * 1e6;
  state.counters["worst_of_budget"] = worst / budget;
  state.counters["latency"] = fx->initialDelay();
  const std::string key = conditions(c);
  if (isLsp(c.who)) {
    results()[std::to_string(static_cast<int>(c.who)) + "/" + key] = rtf;
  } else {
    const struct {
      Who who;
      const char* name;
    } modes[] = {{Who::LspIir, "vs_lsp_iir"}, {Who::LspFir, "vs_lsp_fir"}, {Who::LspFft, "vs_lsp_fft"}};
    for (const auto& m : modes) {
      auto found = results().find(std::to_string(static_cast<int>(m.who)) + "/" + key);
      if (found != results().end() && found->second > 0.0) state.counters[m.name] = rtf / found->second;
    }
  }
  if (c.form == nullptr) results()[settingKey(c)] = rtf;
  if (c.tail) {
    Case loud = c;
    loud.tail = false;
    auto found = results().find(settingKey(loud));
    if (found != results().end() && found->second > 0.0) state.counters["vs_loud"] = rtf / found->second;
  }
}

// One edition against one LSP mode in alternating rounds (see Versus above).
void measureVersus(benchmark::State& state, const Case& c, Who lspMode) {
  std::unique_ptr<BenchEffect> ours;
  std::unique_ptr<BenchEffect> lsp;
  std::string why;
  if (!chooseForm(nullptr, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  try {
    ours.reset(new BenchEffect(libraryOf(c.who), c.rate, c.block));
    setOurs(*ours, c);
    ours->start(c.precision);
    lsp.reset(new BenchEffect(libraryOf(lspMode), c.rate, c.block));
    setLsp(*lsp, lspMode);
    lsp->start(c.precision);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  Stream<float> stream(c.block);
  long oursAt = 0;
  long lspAt = 0;
  feed(*ours, stream, c.block, static_cast<long>(c.rate / 2), false, oursAt);
  feed(*lsp, stream, c.block, static_cast<long>(c.rate / 2), false, lspAt);
  const long round = static_cast<long>(c.rate / 2);
  std::vector<double> ratios;
  std::vector<double> oursRtf;
  std::vector<double> lspRtf;
  for (auto _ : state) {
    double oursSeconds = 0.0;
    double lspSeconds = 0.0;
    for (int r = 0; r < 4; ++r) {
      const double a = feed(*lsp, stream, c.block, round, false, lspAt).seconds;
      const double b = feed(*ours, stream, c.block, round, false, oursAt).seconds;
      lspSeconds += a;
      oursSeconds += b;
      if (a > 0.0) ratios.push_back(b / a);
    }
    state.SetIterationTime(oursSeconds + lspSeconds);
    const double audio = 4.0 * static_cast<double>((round + c.block - 1) / c.block * c.block) / c.rate;
    oursRtf.push_back(oursSeconds / audio);
    lspRtf.push_back(lspSeconds / audio);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["ratio"] = median(ratios);
  state.counters["rtf"] = median(oursRtf);
  state.counters["lsp_rtf"] = median(lspRtf);
}

std::string label(const Case& c) {
  switch (c.who) {
    case Who::LspIir:
      return "LSP-IIR";
    case Who::LspFir:
      return "LSP-FIR";
    case Who::LspFft:
      return "LSP-FFT";
    case Who::Dorra:
      return std::string("Dorra") + (c.kex ? "-kex" : "");
    default: {
      static const char* const kResolution[] = {"", "-med", "-high"};
      return std::string(c.who == Who::Vanta ? "Vanta" : "Quilo") + (c.linPhase ? "-lin" : "-min") +
             (c.kex ? "-kex" : "") + kResolution[c.resolution];
    }
  }
}

void add(const std::string& group, const std::string& detail, const Case& c) {
  const std::string name = group + "/" + label(c) + (detail.empty() ? "" : "/" + detail);
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [c](benchmark::State& state) {
    if (c.precision == 64) {
      measure<double>(state, c);
    } else {
      measure<float>(state, c);
    }
  });
  b->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
}

Case make(Who who, bool linPhase = true, bool kex = false) {
  Case c;
  c.who = who;
  c.linPhase = who == Who::Dorra ? false : linPhase;
  c.kex = kex;
  return c;
}

void addVersus(const Case& c, Who lspMode) {
  const std::string name = "Versus/" + label(c) + "/" + label(make(lspMode)) + "/" + std::to_string(c.block);
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [c, lspMode](benchmark::State& state) {
    measureVersus(state, c, lspMode);
  });
  b->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
}

void registerAll() {
  const Who lsp[] = {Who::LspIir, Who::LspFir, Who::LspFft};
  const std::vector<Case> editions = {make(Who::Vanta), make(Who::Vanta, false), make(Who::Quilo),
                                      make(Who::Quilo, false), make(Who::Dorra)};
  for (double rate : {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0}) {
    const std::string detail = std::to_string(static_cast<long>(rate));
    for (Who who : lsp) {
      Case c = make(who);
      c.rate = rate;
      add("Rate", detail, c);
    }
    for (Case c : editions) {
      c.rate = rate;
      add("Rate", detail, c);
    }
  }
  for (Who who : {Who::Vanta, Who::Quilo}) {
    for (bool lin : {true, false}) {
      for (bool kex : {false, true}) add("Setting", "", make(who, lin, kex));
    }
  }
  for (bool kex : {false, true}) add("Setting", "", make(Who::Dorra, false, kex));
  for (int r = 0; r < 3; ++r) {
    Case c = make(Who::Vanta);
    c.resolution = r;
    add("Resolution", "", c);
  }
  {
    Case c = make(Who::Vanta, true, true);
    c.resolution = 2;
    add("Resolution", "", c);
  }
  for (int block : {64, 256, 1024, 4096}) {
    const std::string detail = std::to_string(block);
    for (Who who : lsp) {
      Case c = make(who);
      c.block = block;
      add("Block", detail, c);
    }
    for (Case c : {make(Who::Vanta), make(Who::Vanta, false), make(Who::Quilo), make(Who::Dorra)}) {
      c.block = block;
      add("Block", detail, c);
    }
  }
  for (int precision : {32, 64}) {
    for (Case c : {make(Who::Vanta), make(Who::Vanta, false), make(Who::Vanta, false, true), make(Who::Dorra),
                   make(Who::Dorra, false, true)}) {
      c.precision = precision;
      add("Precision", std::to_string(precision), c);
    }
  }
  for (Case c : {make(Who::LspIir), make(Who::LspFir), make(Who::Vanta), make(Who::Vanta, false),
                 make(Who::Vanta, false, true), make(Who::Dorra), make(Who::Dorra, false, true)}) {
    c.tail = true;
    add("Tail", "", c);
  }
  // The LSP cases these compare with ran above (Rate/48000 and Block/4096).
  for (int block : {512, 4096}) {
    for (Case c : {make(Who::Vanta), make(Who::Vanta, false), make(Who::Quilo), make(Who::Quilo, false),
                   make(Who::Dorra)}) {
      for (VectorForm form : kAllVectorForms) {
        c.block = block;
        c.form = vectorFormName(form);
        add("Form", std::to_string(block) + "/" + c.form, c);
      }
    }
  }
  for (int block : {512, 4096}) {
    for (Who who : {Who::Vanta, Who::Quilo}) {
      for (Who mode : {Who::LspFir, Who::LspFft}) {
        Case c = make(who);
        c.block = block;
        addVersus(c, mode);
      }
    }
    for (Case c : {make(Who::Vanta, false), make(Who::Quilo, false), make(Who::Dorra)}) {
      c.block = block;
      addVersus(c, Who::LspIir);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
