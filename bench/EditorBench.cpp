// The editor's GUI-thread costs, offscreen (no display needed): the real
// Vanta effect with its real editor, the window opened without a parent and
// the editor's clock driven by the benchmark.
//   EditorIdle         one idle pass of the editor with nothing changed: the
//                      clock advanced by the idle interval (25 ms) each pass
//                      so its paced work runs (header timer, auto-zoom check,
//                      fade, the kit's idle turn and the window's repaint of
//                      what is invalid). By design the two peak meters redraw
//                      at every pass; with the analyser off nothing else is
//                      dirty. The Arg(1) form has the analyser on, which
//                      repaints the plot at every pass too.
//   EditorKnobRedraw   one knob's value changed as the parameter mirror
//                      changes it, then the kit's idle turn: the frame finds
//                      the dirty knob and the window repaints its rectangle.
//   EditorFullRedraw   the frame's repaint of the whole 750 x 509 window.
//   PlotRedraw         the frame's repaint of the plot's rectangle with the
//                      analyser running on a sine (bars and peak-hold
//                      markers), LEFT edited so that both sets' curves show
//                      (target: under 2 ms).
//   EditorIdleBusyPlot one idle pass with the analyser at its fastest speed
//                      showing a sine and both curves, the plot repainted at
//                      every pass; core_share is the pass's CPU time over the
//                      25 ms between passes, the share of one core the editor
//                      takes at that rate (target: under 5 %). The sine's
//                      audio, played between passes, is not timed.
// CPU time is what counts (the machine is shared).
//
// With ZEFRA_EDITOR_BENCH_PNG set to a folder, each case also writes the
// window as it stands after its last pass (EditorIdle.png and so on), so that
// a change to the drawing code can be shown to leave every pixel as it was.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "edition/Edition.h"
#include "editor/controls/CMyEditKnob.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorFactory.h"
#include "editor/frame/MyFrame.h"
#include "editor/plot/CPlot.h"
#include "effect/Plugin.h"
#include "effect/model/ParameterIndex.h"
#include "platform/gui/core/PlatformFrame.h"
#include "platform/gui/core/PngWriter.h"
#include "tests/editor/core/EditorTestAccess.h"
#include "tests/effect/ScratchRegistry.h"

namespace {

VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

const CRect kWholeWindow(0, 0, Editor::kWidth, Editor::kHeight);

// The effect at 44.1 kHz with its editor open offscreen on a clock of ours,
// the analyser on or off, and everything painted once.
//
// busyPlot: the plot as busy as it gets: the analyser on at its fastest speed
// with an infinite hold, a 1 kHz sine at -12 dBFS playing (see play), the
// first channel set edited with four bands on in each set (so the other
// set's curve shows too).
class OpenEditor {
 public:
  explicit OpenEditor(bool analyzerOn, bool busyPlot = false)
      : plugin(new Plugin(quietHost, createEditor)), busy(busyPlot) {
    plugin->setSampleRate(44100.0f);
    plugin->setBlockSize(512);
    plugin->setParameter(kParamSpan, analyzerOn || busyPlot ? 0.75f : 0.25f);
    if (busyPlot) {
      plugin->setParameter(kParamAutoZoom, 0.25f);
      plugin->setParameter(kParamLinPhase, 0.25f);
      plugin->setParameter(kParamSpanSpeed, 0.5f / 16.0f);  // FAST
      plugin->setParameter(kParamSpanHold, 5.5f / 16.0f);   // INFINITE
      plugin->setParameter(kParamChannel, 0.5f / 3.0f);     // LEFT
      for (int set = 0; set < 2; ++set) {
        for (int b = 0; b < 4; ++b) {
          const int32_t band = 2 * b + 8 * set;
          plugin->setParameter(kParamBandType + band, 3.5f / 14.0f);  // peaking
          plugin->setParameter(kParamBandFreq + band, 0.15f + 0.2f * static_cast<float>(b) + 0.05f * set);
          plugin->setParameter(kParamBandGain + band, set == 0 ? 0.7f : 0.35f);
        }
      }
      for (auto& channel : signal) channel.assign(kBlock, 0.0f);
    }
    editor = static_cast<Editor*>(plugin->getEditor());
    inspect(editor).setClock([this] { return ticks; });
    editor->open(nullptr);
    frame = editor->getMyFrame();
    window = frame != nullptr ? frame->getPlatformFrame() : nullptr;
    // Settle: two seconds of idle passes paint the window and let every
    // timer run out (the header's drive message, the glide).
    for (int i = 0; i < 80 && ready(); ++i) {
      play();
      idlePass();
    }
  }
  ~OpenEditor() {
    if (editor != nullptr && editor->isOpen()) editor->close();
  }
  OpenEditor(const OpenEditor&) = delete;
  OpenEditor& operator=(const OpenEditor&) = delete;

  bool ready() const {
    return editor != nullptr && frame != nullptr && window != nullptr && inspect(editor).getPlot() != nullptr;
  }

  void idlePass() {
    ticks += Editor::kIdleInterval;
    editor->idle();
  }

  // The busy plot's sine through the effect: the samples of one idle
  // interval (25 ms), as a host's audio thread would play them meanwhile.
  void play() {
    if (!busy) return;
    const int32_t due = static_cast<int32_t>(44100 * Editor::kIdleInterval / 1000);
    for (int32_t done = 0; done < due; done += kBlock) {
      const int32_t n = std::min(kBlock, due - done);
      for (int32_t i = 0; i < n; ++i) {
        const double phase = std::fmod(kTwoPi * 1000.0 * static_cast<double>(played++) / 44100.0, kTwoPi);
        signal[0][static_cast<size_t>(i)] = signal[1][static_cast<size_t>(i)] =
            static_cast<float>(0.25 * std::sin(phase));
      }
      float* inputs[2] = {signal[0].data(), signal[1].data()};
      float* outputs[2] = {signal[2].data(), signal[3].data()};
      plugin->processReplacing(inputs, outputs, n);
    }
  }

  // The kit's idle turn without the editor's own work: the frame invalidates
  // its dirty views and the window repaints what is invalid.
  void kitTurn() {
    frame->idle();
    window->pumpEvents();
  }

  void save(const char* name) const {
    const char* folder = std::getenv("ZEFRA_EDITOR_BENCH_PNG");
    if (folder == nullptr || frame == nullptr) return;
    writePng(frame->getImage(), std::string(folder) + "/" + name + ".png");
  }

  ScratchRegistry registry{(std::u16string(edition::kRegistryBase) + edition::kRegistrySubkey).c_str()};
  std::unique_ptr<Plugin> plugin;
  Editor* editor = nullptr;
  MyFrame* frame = nullptr;
  PlatformFrame* window = nullptr;
  uint32_t ticks = 100000;
  bool busy = false;
  static constexpr int32_t kBlock = 512;
  static constexpr double kTwoPi = 6.283185307179586;
  std::vector<float> signal[4];
  long long played = 0;
};

void EditorIdle(benchmark::State& state) {
  const bool analyzerOn = state.range(0) != 0;
  OpenEditor open(analyzerOn);
  if (!open.ready()) {
    state.SkipWithError("the editor did not open");
    return;
  }
  // With the analyser off nothing but the meters (marked at every pass by
  // design) should wait to be repainted; the label says when more does.
  int32_t othersDirty = 0;
  for (int32_t i = 0; i < open.frame->getNbViews(); ++i) {
    CView* view = open.frame->getView(i);
    if (view->isDirty() && !view->isTypeOf("CMeter")) ++othersDirty;
  }
  for (auto _ : state) open.idlePass();
  if (analyzerOn) {
    state.SetLabel("analyser on: meters and plot repainted");
  } else if (othersDirty == 0) {
    state.SetLabel("nothing changed: meters repainted");
  } else {
    state.SetLabel("nothing changed, yet " + std::to_string(othersDirty) + " view(s) besides the meters repainted");
  }
  open.save(analyzerOn ? "EditorIdleAnalyser" : "EditorIdle");
}
BENCHMARK(EditorIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void EditorKnobRedraw(benchmark::State& state) {
  OpenEditor open(false);
  CMyEditKnob* knob = open.ready() ? inspect(open.editor).getGainKnob(3) : nullptr;
  if (knob == nullptr) {
    state.SkipWithError("the editor did not open");
    return;
  }
  // The meters the last idle pass marked are painted first. The knob's own
  // area (its rectangle and that of its typed-entry field, which is wider)
  // is what the turn must repaint, and nothing else.
  open.kitTurn();
  knob->invalid();
  const CRect expected = open.window->getInvalidArea();
  open.window->pumpEvents();
  knob->setValue(0.75f);
  open.frame->idle();
  const CRect invalid = open.window->getInvalidArea();
  if (expected.isEmpty() || invalid.left != expected.left || invalid.top != expected.top ||
      invalid.right != expected.right || invalid.bottom != expected.bottom) {
    state.SkipWithError("the turn would repaint more than the knob");
    return;
  }
  open.window->pumpEvents();
  float value = 0.25f;
  for (auto _ : state) {
    knob->setValue(value);
    open.kitTurn();
    value = value == 0.25f ? 0.75f : 0.25f;
  }
  state.SetLabel("gain knob, " + std::to_string(static_cast<int>(expected.getWidth())) + " x " +
                 std::to_string(static_cast<int>(expected.getHeight())));
  open.save("EditorKnobRedraw");
}
BENCHMARK(EditorKnobRedraw)->Unit(benchmark::kMicrosecond);

void EditorFullRedraw(benchmark::State& state) {
  const bool analyzerOn = state.range(0) != 0;
  OpenEditor open(analyzerOn);
  if (!open.ready()) {
    state.SkipWithError("the editor did not open");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(&open.frame->platformDrawRect(kWholeWindow));
  state.SetLabel(analyzerOn ? "750 x 509, analyser on" : "750 x 509");
  open.save(analyzerOn ? "EditorFullRedrawAnalyser" : "EditorFullRedraw");
}
BENCHMARK(EditorFullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PlotRedraw(benchmark::State& state) {
  OpenEditor open(true, true);
  CPlot* plot = open.ready() ? inspect(open.editor).getPlot() : nullptr;
  if (plot == nullptr) {
    state.SkipWithError("the editor did not open");
    return;
  }
  const CRect area = plot->getViewSize();
  for (auto _ : state) {
    // The clock moves on as between two idle passes: the bars' fade and the
    // hold markers run as they do on screen.
    open.ticks += Editor::kIdleInterval;
    benchmark::DoNotOptimize(&open.frame->platformDrawRect(area));
  }
  state.SetLabel("518 x 143, analyser on a sine, both curves");
  open.save("PlotRedraw");
}
BENCHMARK(PlotRedraw)->Unit(benchmark::kMicrosecond);

void EditorIdleBusyPlot(benchmark::State& state) {
  OpenEditor open(true, true);
  if (!open.ready()) {
    state.SkipWithError("the editor did not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    open.play();
    state.ResumeTiming();
    open.idlePass();
  }
  // CPU time per pass over the 25 ms between passes.
  state.counters["core_share"] =
      benchmark::Counter(Editor::kIdleInterval / 1000.0,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("analyser fastest on a sine, both curves, plot repainted");
  open.save("EditorIdleBusyPlot");
}
BENCHMARK(EditorIdleBusyPlot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
