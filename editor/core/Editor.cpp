#include "editor/core/Editor.h"

#include "editor/controls/CHeader.h"
#include "editor/controls/CInfo.h"
#include "editor/controls/CJog.h"
#include "editor/controls/CMeter.h"
#include "editor/controls/CMyEditKnob.h"
#include "editor/controls/CMyOnOffButton.h"
#include "editor/controls/CMySwitch.h"
#include "editor/controls/CResetArea.h"
#include "editor/controls/CResolution.h"
#include "editor/controls/CSoloist.h"
#include "editor/frame/MyFrame.h"
#include "editor/plot/CPlot.h"
#include "effect/model/BandType.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFontDesc.h"
#include "platform/os/MutexLock.h"
#include "platform/os/TickCount.h"
#include "platform/vst/AudioEffect.h"
#include "presetsystem/PresetRegistry.h"

namespace {

// The typed-entry field of the knobs.
const CColor kFieldBackground(221, 244, 252, 255);
const CColor kFieldText(79, 79, 79, 255);
constexpr CCoord kFieldFontSize = 12;

// The plot's and the type switches' wheel steps.
constexpr float kPlotWheelStep = 0.01302084f;
constexpr float kSwitchWheelStep = 0.05f;

}  // namespace

Editor::Editor(CPresetSystemEffect* effect, EditorFacing* operations, LatencyOperations* latency,
               const EditorEditionFacts& edition)
    : CExtendedListener(effect, edition.registrySubkey), plugin(operations), latency(latency), edition(edition) {
  editorMutex = createMutex();
  controlsMutex = createMutex();
  MutexLock lock(editorMutex, kLockWithoutLimit);
  frame = nullptr;
  clearControlPointers();
  setRect(CRect(0, 0, kWidth, kHeight));
  trackModifiers = false;
  lastTick = now();
  opened = false;
  fadeCounter = 0;
  analyzerHover = false;
  zoomTimer = kZoomGlideTime;
  displayedRange = 0.0f;
}

Editor::~Editor() {
  // A host that deletes the effect with the window still open: the window is
  // taken down here, after the effect has detached this editor (the effect
  // is gone by now, and nothing the closing window does reaches it).
  if (frame != nullptr) closeWindow(false);
  closeMutex(controlsMutex);
  closeMutex(editorMutex);
}

void Editor::effectDetached() {
  CExtendedListener::effectDetached();
  plugin = nullptr;
  latency = nullptr;
}

uint32_t Editor::now() const { return clock ? clock() : getTickCount(); }

MyFrame* Editor::getMyFrame() const { return static_cast<MyFrame*>(frame); }

bool Editor::isOpen() { return opened; }

// ---- effect reads and writes ----

float Editor::parameter(int32_t index) const { return effect != nullptr ? effect->getParameter(index) : 0.0f; }

int32_t Editor::step(int32_t index, int32_t steps) const { return valueToIndex(parameter(index), steps); }

int32_t Editor::channelMode() const { return step(kParamChannel, kChannelSteps) + 1; }

int32_t Editor::setOffset(int32_t c) { return c == kChannelRight ? kSecondSetOffset : 0; }

bool Editor::writeAutomated(int32_t index, float value) {
  const Liveness::Watch self = liveness();
  if (effect != nullptr) effect->setParameterAutomated(index, value);
  return self.alive();
}

bool Editor::writeAutomatedInBracket(int32_t index, float value) { return writeInBracket(index, value, true); }

bool Editor::writePlain(int32_t index, float value) {
  const Liveness::Watch self = liveness();
  if (effect != nullptr) effect->setParameter(index, value);
  return self.alive();
}

bool Editor::writePlainInBracket(int32_t index, float value) { return writeInBracket(index, value, false); }

bool Editor::writeInBracket(int32_t index, float value, bool automated) {
  const Liveness::Watch self = liveness();
  beginEdit(index);
  if (!self.alive() || !(automated ? writeAutomated(index, value) : writePlain(index, value))) return false;
  endEdit(index);
  return self.alive();
}

// ---- open ----

CBitmap* Editor::bitmap(int32_t id) {
  for (CBitmap* b : loadedBitmaps) {
    if (b->getResourceId() == id) return b;
  }
  CBitmap* b = new CBitmap(id);
  loadedBitmaps.push_back(b);
  return b;
}

void Editor::releaseBitmaps() {
  for (CBitmap* b : loadedBitmaps) b->forget();
  loadedBitmaps.clear();
}

bool Editor::open(void* parent) {
  MutexLock lock(editorMutex, kLockWithoutLimit);
  // A host that opens again without closing gets one fresh window.
  if (frame != nullptr) closeWindow(true);
  // Without a parent window the kit refuses to embed; the frame is then made
  // offscreen all the same.
  AEffGUIEditor::open(parent);

  CBitmap* background = bitmap(kBackgroundBitmap);
  const CCoord width = background->isLoaded() ? background->getWidth() : kWidth;
  const CCoord height = background->isLoaded() ? background->getHeight() : kHeight;
  // The frame takes the keyboard on presses as the preset bar's switch
  // shows: both start from the stored setting.
  MyFrame* window = new MyFrame(CRect(0, 0, width, height), parent, this, readKeyboardFocus(getRegistryKey()));
  if (window->windowFailed()) {
    // No window in the host's (no display, a parent that is no window): the
    // host hears that nothing opened, and the editor stays closed.
    window->close();
    releaseBitmaps();
    AEffGUIEditor::close();
    return false;
  }
  window->setBackground(background);

  const int32_t c = channelMode();
  // The controls are added to the frame as they are made; the pointers go
  // live for the mirror only when the window is complete.
  frame = window;
  createControls(editorLayout(edition.id));
  setInitialValues(c);
  releaseBitmaps();

  CPresetSystemEditor::open(parent);
  // The clock restarts with every open: the first idle step counts from now,
  // however long the window stayed closed.
  lastTick = now();
  {
    MutexLock controls(controlsMutex, kLockWithoutLimit);
    controlsLive = true;
  }
  opened = true;
  if (plugin != nullptr) plugin->setEditorOpen(true);
  return true;
}

void Editor::createControls(const EditorLayout& layout) {
  for (size_t i = 0; i < layout.count; ++i) createControl(layout.rows[i]);
}

void Editor::createControl(const ControlPlacement& row) {
  CControl* made = nullptr;
  const int i = row.index;
  switch (row.kind) {
    case ControlKind::Jog:
      jog = new CJog(row.rect, bitmap(kJogFaceBitmap), bitmap(kJogLeftRingBitmap), bitmap(kJogRightRingBitmap),
                     bitmap(kJogSpanBadgeBitmap), bitmap(kJogMatrixBadgeBitmap), bitmap(kJogHandleBitmap),
                     bitmap(kJogMonoBadgeBitmap), CPoint(0, 0), this);
      made = jog;
      break;
    case ControlKind::FreqKnob:
      freqKnobs[i] = new CMyEditKnob(row.rect, this, row.tag, kKnobFrames, kBandKnobFrameHeight, bitmap(row.bitmap),
                                     kKnobKindFreq);
      made = freqKnobs[i];
      break;
    case ControlKind::GainKnob:
      gainKnobs[i] = new CMyEditKnob(row.rect, this, row.tag, kKnobFrames, kBandKnobFrameHeight, bitmap(row.bitmap),
                                     kKnobKindGain);
      made = gainKnobs[i];
      break;
    case ControlKind::QKnob:
      qKnobs[i] = new CMyEditKnob(row.rect, this, row.tag, kKnobFrames, kBandKnobFrameHeight, bitmap(row.bitmap),
                                  kKnobKindQ);
      made = qKnobs[i];
      break;
    case ControlKind::OutputKnob:
      outputKnob = new CMyEditKnob(row.rect, this, row.tag, kKnobFrames, kOutputKnobFrameHeight, bitmap(row.bitmap),
                                   kKnobKindOutput);
      made = outputKnob;
      break;
    case ControlKind::TypeSwitch:
      typeSwitches[i] = new CMySwitch(row.rect, this, row.tag, kSwitchFrames, kSwitchFrameHeight, bitmap(row.bitmap),
                                      CPoint(kSwitchStripX, kSwitchStripY));
      made = typeSwitches[i];
      break;
    case ControlKind::KexButton:
      kexButton = new CMyOnOffButton(row.rect, this, row.tag, bitmap(row.bitmap));
      made = kexButton;
      break;
    case ControlKind::Plot: {
      float* first = nullptr;
      float* second = nullptr;
      float** firstBands = nullptr;
      float** secondBands = nullptr;
      if (plugin != nullptr) {
        plugin->getResponseCurves(&first, &second);
        plugin->getBandCurves(&firstBands, &secondBands);
      }
      plot = new CPlot(row.rect, this, bitmap(row.bitmap), first, second, firstBands, secondBands,
                       bitmap(kFontBitmap));
      made = plot;
      break;
    }
    case ControlKind::Header:
      header = new CHeader(row.rect, bitmap(row.bitmap), bitmap(kFontBitmap), this);
      made = header;
      break;
    case ControlKind::LinPhaseButton:
      linPhaseButton = new CMyOnOffButton(row.rect, this, row.tag, bitmap(row.bitmap));
      made = linPhaseButton;
      break;
    case ControlKind::PowerButton:
      powerButton = new CMyOnOffButton(row.rect, this, row.tag, bitmap(row.bitmap));
      made = powerButton;
      break;
    case ControlKind::Info:
      infoArea = new CInfo(row.rect, this);
      made = infoArea;
      break;
    case ControlKind::Resolution:
      resolutionSelector = new CResolution(row.rect, this, bitmap(row.bitmap), row.tag);
      made = resolutionSelector;
      break;
    case ControlKind::ResetArea:
      if (i < 0 || i >= 4) return;
      resetAreas[i] = new CResetArea(row.rect, this, row.tag);
      made = resetAreas[i];
      break;
    case ControlKind::Meter:
      if (i < 0 || i >= 2) return;
      meters[i] = new CMeter(row.rect, this, bitmap(kFontBitmap), bitmap(kRedFontBitmap), i, bitmap(row.bitmap));
      made = meters[i];
      break;
    case ControlKind::Soloist:
      soloist = new CSoloist(row.rect, this, bitmap(row.bitmap));
      made = soloist;
      break;
  }
  if (made != nullptr && frame != nullptr) frame->addView(made);
}

void Editor::setInitialValues(int32_t c) {
  const int32_t off = setOffset(c);
  const bool analyzerOn = step(kParamSpan, kSwitchSteps) == 1;

  if (jog != nullptr) {
    jog->setValue(parameter(kParamPlotRange));
    jog->setChannelMode(c);
    jog->setMidSide(step(kParamMidSide, kSwitchSteps) == 1);
    jog->setAnalyzerOn(analyzerOn);
    jog->setListenMode(step(kParamListen, kListenSteps));
    jog->setMono(plugin != nullptr && plugin->isMonoIO());
  }
  displayedRange = parameter(kParamPlotRange);

  CFontDesc* fieldFont = new CFontDesc("Arial", kFieldFontSize);
  auto dressField = [&](CMyEditKnob* knob) {
    knob->setBackColor(kFieldBackground);
    knob->setFontColor(kFieldText);
    knob->setFont(fieldFont);
  };
  for (int b = 0; b < kBands; ++b) {
    const int32_t type = step(kParamBandType + off + b, kBandTypeSteps);
    const int32_t indices[3] = {kParamBandFreq + off + b, kParamBandGain + off + b, kParamBandQ + off + b};
    CMyEditKnob* knobs[3] = {freqKnobs[b], gainKnobs[b], qKnobs[b]};
    for (int k = 0; k < 3; ++k) {
      CMyEditKnob* knob = knobs[k];
      if (knob == nullptr) continue;
      knob->setValue(parameter(indices[k]));
      dressField(knob);
      knob->setFilterType(type);
      knob->setEditChannels(c);
    }
  }
  if (outputKnob != nullptr) {
    outputKnob->setValue(parameter(kParamOutput));
    dressField(outputKnob);
  }
  fieldFont->forget();

  for (int b = 0; b < kBands; ++b) {
    if (typeSwitches[b] == nullptr) continue;
    typeSwitches[b]->setValue(parameter(kParamBandType + off + b));
    typeSwitches[b]->setWheelInc(kSwitchWheelStep);
    typeSwitches[b]->setEditChannels(c);
  }
  if (kexButton != nullptr) kexButton->setValue(parameter(kParamKex));
  if (linPhaseButton != nullptr) linPhaseButton->setValue(parameter(kParamLinPhase));
  if (powerButton != nullptr) powerButton->setValue(parameter(kParamPower));
  if (resolutionSelector != nullptr) resolutionSelector->setValue(parameter(kParamResolution));

  if (plot != nullptr) {
    plot->setPlotRange(parameter(kParamPlotRange));
    plot->setWheelInc(kPlotWheelStep);
    // The settings and about pages differ by edition.
    switch (edition.id) {
      case EditorEdition::Vanta:
        plot->setPagesEdition(CPlot::kPagesVanta);
        break;
      case EditorEdition::Quilo:
        plot->setPagesEdition(CPlot::kPagesQuilo);
        break;
      case EditorEdition::Dorra:
        plot->setPagesEdition(CPlot::kPagesDorra);
        break;
    }
    for (int b = 0; b < kBands; ++b) {
      const int32_t type = step(kParamBandType + off + b, kBandTypeSteps);
      plot->setBandFrequency(b, parameter(kParamBandFreq + off + b));
      plot->setBandGain(b, parameter(kParamBandGain + off + b));
      plot->setBandQ(b, parameter(kParamBandQ + off + b));
      plot->setBandEnabled(b, type < kOffType);
      plot->setBandType(b, type);
    }
    plot->setEditChannels(c);
    plot->setAnalyzerOn(analyzerOn);
    plot->setPower(step(kParamPower, kSwitchSteps) == 1);
    plot->setAnalyzerColor(step(kParamSpanColor, kSpanSettingSteps));
    plot->setAnalyzerSpeed(step(kParamSpanSpeed, kSpanSettingSteps));
    plot->setAnalyzerMode(step(kParamSpanMode, kSpanSettingSteps));
    plot->setAnalyzerHold(step(kParamSpanHold, kSpanSettingSteps));
    plot->setAnalyzerResponse(step(kParamSpanResp, kSpanSettingSteps));
    plot->setAnalyzerWidth(step(kParamSpanWidth, kSpanSettingSteps));
    plot->setSoloMask(step(kParamSolo, kSoloSteps));
    plot->setAutoZoom(step(kParamAutoZoom, kSwitchSteps) == 1);
    if (plugin != nullptr) {
      const ListenFields listen = plugin->listenFields();
      plot->setListenWidth(static_cast<float>(listen.width.load()));
      plot->setListenGain(static_cast<float>(listen.gain.load()));
    }
    plot->setAnalyzerDrive(parameter(kParamSpanDrive));
    plot->setAnalyzerFilter(step(kParamSpanFilter, kSpanSettingSteps));
  }

  if (header != nullptr) {
    header->setOutput(parameter(kParamOutput));
    header->setChannelMode(c);
    header->setMidSide(step(kParamMidSide, kSwitchSteps) != 0);
  }
  if (soloist != nullptr) soloist->setValue(parameter(kParamSolo));
}

// ---- close ----

void Editor::clearControlPointers() {
  jog = nullptr;
  for (int b = 0; b < kBands; ++b) {
    freqKnobs[b] = nullptr;
    gainKnobs[b] = nullptr;
    qKnobs[b] = nullptr;
    typeSwitches[b] = nullptr;
  }
  outputKnob = nullptr;
  kexButton = nullptr;
  header = nullptr;
  plot = nullptr;
  linPhaseButton = nullptr;
  infoArea = nullptr;
  powerButton = nullptr;
  resolutionSelector = nullptr;
  for (CResetArea*& area : resetAreas) area = nullptr;
  for (CMeter*& meter : meters) meter = nullptr;
  soloist = nullptr;
}

void Editor::close() {
  // A field closed with the window hands its text to the effect, which tells
  // the host: the host may delete the effect, and this editor, meanwhile.
  const Liveness::Watch self = liveness();
  MutexLock lock(editorMutex, kLockWithoutLimit);
  closeWindow(true);
  if (!self.alive()) lock.forgetClosed();
}

void Editor::closeWindow(bool tellEffect) {
  CPresetSystemEditor::close();
  opened = false;
  if (tellEffect && plugin != nullptr) plugin->setEditorOpen(false);
  {
    // From here on the mirror on another thread leaves the controls alone;
    // a mirror that is updating them now finishes first.
    MutexLock controls(controlsMutex, kLockWithoutLimit);
    controlsLive = false;
    clearControlPointers();
  }
  if (frame != nullptr) {
    CFrame* closing = frame;
    frame = nullptr;
    const Liveness::Watch self = liveness();
    closing->close();
    if (!self.alive()) return;
  }
  AEffGUIEditor::close();
}

void Editor::setFrameKeyboardFocus(bool on) {
  if (MyFrame* window = getMyFrame()) window->setKeyboardFocus(on);
}

// ---- idle ----

void Editor::idle() {
  const Liveness::Watch self = liveness();
  MutexLock lock(editorMutex, kLockWithoutLimit);
  const uint32_t tick = now();
  // The tick count wraps; only the difference counts. A difference that reads
  // as negative (a clock that went back, or a pause longer than the signed
  // range) counts as a long pause, so idle never stops for good.
  const uint32_t sinceLast = tick - lastTick;
  if (sinceLast < kIdleInterval) return;
  const int32_t elapsed = static_cast<int32_t>(sinceLast < kMaxIdleStep ? sinceLast : kMaxIdleStep);

  // The window's events may lead the host to delete the effect, and this
  // editor with it: its mutex is gone then too.
  CPresetSystemEditor::idle();
  if (!self.alive()) {
    lock.forgetClosed();
    return;
  }
  lastTick = tick;
  // An event delivered by the kit's idle may have closed the window.
  if (!opened) return;
  if (header != nullptr) header->tick(elapsed);

  const bool analyzerOn = step(kParamSpan, kSwitchSteps) == 1;

  // Auto-zoom and the glide of the displayed range toward PlotRange.
  const bool autoZoomOn = step(kParamAutoZoom, kSwitchSteps) == 1;
  if (autoZoomOn) {
    zoomTimer = 0;
    if (plugin != nullptr) plugin->autoZoom();
  }
  if (autoZoomOn && zoomTimer < kZoomGlideTime) {
    const float target = parameter(kParamPlotRange);
    float shown = displayedRange;
    if (shown != target) {
      if (elapsed > static_cast<int32_t>(kZoomStepTime)) {
        shown = target;
      } else {
        shown = shown + (target - shown) * static_cast<float>(elapsed) / static_cast<float>(kZoomStepTime);
      }
      // A denormal residue becomes zero.
      shown = (shown + 1e-18f) - 1e-18f;
      displayedRange = shown;
      if (plot != nullptr) plot->setPlotRange(shown);
      if (jog != nullptr) jog->setValue(shown);
    }
    const uint32_t timer = zoomTimer + static_cast<uint32_t>(elapsed);
    zoomTimer = timer;
    if (timer >= kZoomGlideTime) {
      displayedRange = target;
      if (plot != nullptr) plot->setPlotRange(target);
      if (jog != nullptr) jog->setValue(target);
    }
  }

  // The listening button blinks.
  if (step(kParamListen, kListenSteps) != 0 && jog != nullptr) jog->blinkTick(static_cast<int32_t>(tick));

  // The curves fade out while the pointer rests on the analyser sector with
  // the analyser on, and come back when it leaves.
  if (analyzerOn && analyzerHover) {
    fadeCounter += 4 * elapsed;
  } else {
    fadeCounter -= 3 * elapsed;
  }
  if (fadeCounter < 0) fadeCounter = 0;
  if (fadeCounter > kFadeCounterMax) fadeCounter = kFadeCounterMax;
  int32_t alpha = (fadeCounter - 500) / 5;
  if (alpha < 0) alpha = 0;
  if ((analyzerOn || alpha < 255) && plot != nullptr) plot->setFade(255 - alpha);

  if (plot != nullptr) {
    if (trackModifiers && frame != nullptr) plot->setModifiers(frame->getCurrentMouseButtons());
    if (analyzerOn || !plot->isAnalyzerFadedOut()) plot->invalid();
  }

  for (CMeter* meter : meters) {
    if (meter != nullptr) meter->setDirty(true);
  }

  if (step(kParamSolo, kSoloSteps) != 0 && soloist != nullptr) soloist->blinkTick(static_cast<int32_t>(tick));
}
