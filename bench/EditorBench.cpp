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
// CPU time is what counts (the machine is shared).
//
// With ZEFRA_EDITOR_BENCH_PNG set to a folder, each case also writes the
// window as it stands after its last pass (EditorIdle.png and so on), so that
// a change to the drawing code can be shown to leave every pixel as it was.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "editions/Edition.h"
#include "editor/controls/CMyEditKnob.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorFactory.h"
#include "editor/frame/MyFrame.h"
#include "effect/ParameterIndex.h"
#include "effect/Plugin.h"
#include "platform/gui/core/PlatformFrame.h"
#include "platform/gui/core/PngWriter.h"
#include "tests/effect/ScratchRegistry.h"

namespace {

VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

const CRect kWholeWindow(0, 0, Editor::kWidth, Editor::kHeight);

// The effect at 44.1 kHz with its editor open offscreen on a clock of ours,
// the analyser on or off, and everything painted once.
class OpenEditor {
 public:
  explicit OpenEditor(bool analyzerOn) : plugin(new Plugin(quietHost, createEditor)) {
    plugin->setSampleRate(44100.0f);
    plugin->setBlockSize(512);
    plugin->setParameter(kParamSpan, analyzerOn ? 0.75f : 0.25f);
    editor = static_cast<Editor*>(plugin->getEditor());
    editor->setClock([this] { return ticks; });
    editor->open(nullptr);
    frame = editor->getMyFrame();
    window = frame != nullptr ? frame->getPlatformFrame() : nullptr;
    // Settle: two seconds of idle passes paint the window and let every
    // timer run out (the header's drive message, the glide).
    for (int i = 0; i < 80 && ready(); ++i) idlePass();
  }
  ~OpenEditor() {
    if (editor != nullptr && editor->isOpen()) editor->close();
  }
  OpenEditor(const OpenEditor&) = delete;
  OpenEditor& operator=(const OpenEditor&) = delete;

  bool ready() const {
    return editor != nullptr && frame != nullptr && window != nullptr && editor->getPlot() != nullptr;
  }

  void idlePass() {
    ticks += Editor::kIdleInterval;
    editor->idle();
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
  CMyEditKnob* knob = open.ready() ? open.editor->getGainKnob(3) : nullptr;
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

}  // namespace

BENCHMARK_MAIN();
