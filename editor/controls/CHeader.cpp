/*
 * Implements the strip between the plot and the band controls. The editor's setters format each
 * value into a fixed 16-byte text and mark the control dirty. draw then prints the output text
 * every time, and below it either the drive message or the band fields. showDrive starts the drive
 * message and tick ends it once kDriveMessageTime has passed. The output field is a small control:
 * a drag or wheel change reports to editor->valueChanged, bracketed by the frame's beginEdit and
 * endEdit for kParamOutput.
 */
#include "editor/controls/CHeader.h"

#include <cmath>
#include <cstring>

#include "editor/controls/CExtendedListener.h"
#include "editor/controls/WheelStep.h"
#include "editor/text/NumberText.h"
#include "effect/model/BandType.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterTable.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFrame.h"

namespace {

// Every string's glyphs end on this row of the frame.
constexpr CCoord kTextBottom = 173;

// Each field has a caption x and a value x. kOutputCaptionX equals CHeader::kOutputFieldLeft, so
// the "OUT:" caption lies inside the area that takes presses and wheel turns.
constexpr CCoord kOutputCaptionX = 455;
constexpr CCoord kOutputTextX = 479;
constexpr CCoord kDriveCaptionX = 156;
constexpr CCoord kDriveTextX = 354;
constexpr CCoord kBandNumberX = 86;
constexpr CCoord kTypeCaptionX = 96;
constexpr CCoord kTypeTextX = 126;
constexpr CCoord kFrequencyCaptionX = 230;
constexpr CCoord kFrequencyTextX = 260;
constexpr CCoord kGainCaptionX = 310;
constexpr CCoord kGainTextX = 340;
constexpr CCoord kQCaptionX = 388;
constexpr CCoord kQTextX = 400;

// Printed in place of the gain or the Q when the band's type has none.
constexpr const char* kNoValue = "---";

// Shelves and Peaking, on or off, show a gain.
bool showsGain(int32_t type) { return bandTypeHasGain(type) || bandTypeHasGain(type - kBandTypeSteps / 2); }

// The 12 dB/oct cuts, on or off, have no Q.
bool showsQ(int32_t type) {
  // Types in the upper half of the kBandTypeSteps range are the switched-off forms of the lower
  // half, so folding them down lets one test cover both. With 14 steps, type 7 + kLowCut12 folds
  // to kLowCut12.
  const int32_t kind = type >= kBandTypeSteps / 2 ? type - kBandTypeSteps / 2 : type;
  return kind != kLowCut12 && kind != kHighCut12;
}

// Copies at most kTextCapacity - 1 characters and always writes the terminator. A 20-character
// caption is cut to 15, and a null source gives an empty text.
void copyText(char* dst, const char* src) {
  std::size_t n = 0;
  if (src != nullptr) {
    for (; n + 1 < CHeader::kTextCapacity && src[n] != 0; ++n) dst[n] = src[n];
  }
  dst[n] = 0;
}

// An integer as "%d" prints it.
void formatInteger(char* text, std::size_t capacity, int32_t value) {
  NumberText::formatFixed(text, capacity, static_cast<double>(value), 0);
}

// trunc(v) as an int32, saturated (NaN gives 0).
int32_t truncated(float v) {
  // Only NaN fails v == v. The range checks come before the cast because converting a float
  // outside int32 range is undefined behaviour.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

}  // namespace

// The background is passed as null listener and tag 0 to CControl. It is remembered here so its
// reference stays held while the header keeps the pointer; the destructor forgets it.
CHeader::CHeader(const CRect& size, CBitmap* background, CBitmap* font, CExtendedListener* editor)
    : CControl(size, nullptr, 0), CTextPrinter(font), backgroundBitmap(background), editor(editor) {
  if (backgroundBitmap != nullptr) backgroundBitmap->remember();
}

// A copy never inherits an ongoing gesture, so dragging starts false. The bitmap is remembered
// again to balance the copy's own destructor.
CHeader::CHeader(const CHeader& other)
    : CControl(other),
      CTextPrinter(other),
      backgroundBitmap(other.backgroundBitmap),
      editor(other.editor),
      showBandFields(other.showBandFields),
      channelMode(other.channelMode),
      midSide(other.midSide),
      bandType(other.bandType),
      band(other.band),
      drive(other.drive),
      driveTime(other.driveTime),
      drag(other.drag),
      dragging(false) {
  if (backgroundBitmap != nullptr) backgroundBitmap->remember();
  std::memcpy(typeText, other.typeText, sizeof typeText);
  std::memcpy(frequencyText, other.frequencyText, sizeof frequencyText);
  std::memcpy(gainText, other.gainText, sizeof gainText);
  std::memcpy(qText, other.qText, sizeof qText);
  std::memcpy(outputText, other.outputText, sizeof outputText);
}

// Balances the remember made in either constructor.
CHeader::~CHeader() {
  if (backgroundBitmap != nullptr) backgroundBitmap->forget();
}

bool CHeader::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CHeader") == 0) || CControl::isTypeOf(className);
}

// ---- the editor's setters ----

void CHeader::setChannelMode(int32_t mode) {
  channelMode = mode;
  setDirty();
}

void CHeader::setMidSide(bool on) {
  midSide = on;
  setDirty();
}

void CHeader::showBand(bool on) {
  showBandFields = on;
  setDirty();
}

void CHeader::setType(float v) {
  // valueToIndex turns the normalised value into one of the kBandTypeSteps steps. draw's gain and
  // Q tests read bandType, and so does setQ.
  bandType = valueToIndex(v, kBandTypeSteps);
  copyText(typeText, bandTypeCaption(bandType));
  setDirty();
}

void CHeader::setFrequency(float v) {
  NumberText::formatFixed(frequencyText, kTextCapacity, bandFrequencyHzSingle(v), 0);
  setDirty();
}

void CHeader::setGain(float v) {
  NumberText::formatFixed(gainText, kTextCapacity, bandResponseGainDbSingle(v), 2);
  setDirty();
}

void CHeader::setQ(float v) {
  // The Q scale depends on whether the current bandType designs as peaking. A Q set before its
  // type is therefore formatted on the previous type's scale.
  NumberText::formatFixed(qText, kTextCapacity, bandQSingle(v, bandQDesignIsPeaking(bandType)), 2);
  setDirty();
}

void CHeader::setOutput(float v) {
  value = v;
  NumberText::formatFixed(outputText, kTextCapacity, outputGainDb(v), 1, true);
  setDirty();
}

void CHeader::setBand(int32_t b) {
  // No setDirty here: the new number appears on the next redraw that another setter or tick asks
  // for.
  if (b >= 0 && b < kBandsPerSet) band = b;
}

void CHeader::showDrive(float driveDb) {
  drive = driveDb;
  // Restarting at 0 shows the message for the full kDriveMessageTime, even when it is already
  // showing.
  driveTime = 0;
  setDirty();
}

void CHeader::tick(int32_t elapsedMs) {
  // Once the message has ended, tick stops marking the header dirty, so idle passes cause no
  // redraws.
  if (driveTime >= kDriveMessageTime) return;
  // Saturating: the time only has to reach the message's end.
  const int64_t sum = static_cast<int64_t>(driveTime) + elapsedMs;
  driveTime = sum > 2147483647 ? 2147483647 : static_cast<int32_t>(sum);
  setDirty();
}

// ---- drawing ----

void CHeader::draw(CDrawContext* context) {
  auto print = [&](CCoord x, const char* text, bool inverted) {
    printText(context, CPoint(x, kTextBottom), text, false, inverted);
  };
  print(kOutputCaptionX, "OUT:", false);
  print(kOutputTextX, outputText, false);

  // While the drive message runs it replaces the band fields, even when showBandFields is on.
  if (driveTime < kDriveMessageTime) {
    char driveText[kTextCapacity];
    // Formatting into kTextCapacity - 2 leaves room for "dB" and its terminator after the n
    // characters written. The value is cut toward zero, so -12.7 dB prints as "-12dB".
    const std::size_t n = NumberText::formatFixed(driveText, kTextCapacity - 2, truncated(drive), 0);
    std::memcpy(driveText + n, "dB", 3);
    print(kDriveCaptionX, "Spectrum analyzer input drive = ", false);
    print(kDriveTextX, driveText, true);
  } else if (showBandFields) {
    char number[kTextCapacity];
    // band is 0-based; the strip shows 1..8.
    formatInteger(number, kTextCapacity, band + 1);
    print(kBandNumberX, number, true);
    print(kTypeCaptionX, "TYPE:", false);
    print(kTypeTextX, typeText, false);
    print(kFrequencyCaptionX, "FREQ:", false);
    print(kFrequencyTextX, frequencyText, false);
    print(kGainCaptionX, "GAIN:", false);
    print(kGainTextX, showsGain(bandType) ? gainText : kNoValue, false);
    print(kQCaptionX, "Q:", false);
    print(kQTextX, showsQ(bandType) ? qText : kNoValue, false);
  }
  // Clears the dirty flag that the setters and tick raised.
  setDirty(false);
}

// ---- the output field ----

CMouseEventResult CHeader::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // A second button during the drag starts nothing.
  if (dragging) return kMouseEventHandled;
  // Presses without the left button, and presses left of the output field, are reported as not
  // handled.
  if ((buttons & kLButton) == 0 || where.x < kOutputFieldLeft) return kMouseEventNotHandled;
  drag.start(where, value, buttons, kDragSpan, kShiftDragSpan, getRange());
  dragging = true;
  // Opens the host gesture. onMouseUp closes it only when dragging is set.
  if (getFrame() != nullptr) getFrame()->beginEdit(kParamOutput);
  // The host may delete the effect, and take the header out of its window,
  // inside each call that reaches it: the gesture then stops.
  if (!isAttached()) return kMouseEventHandled;
  // Runs the first move at the press point so the value takes the same path as every later move.
  onMouseMoved(where, buttons);
  return kMouseEventHandled;
}

CMouseEventResult CHeader::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  // Only a drag that started with a press on the field moves the value.
  if ((buttons & kLButton) == 0 || !dragging) return kMouseEventHandled;
  float next;
  // No change from the drag means no report to the editor.
  if (!drag.move(where, buttons, &next)) return kMouseEventHandled;
  value = next;
  bounceValue();
  invalid();
  if (editor != nullptr) editor->valueChanged(this);
  return kMouseEventHandled;
}

CMouseEventResult CHeader::onMouseUp(CPoint&, const CButtonState&) {
  // Guards against an endEdit with no matching beginEdit.
  if (dragging && getFrame() != nullptr) getFrame()->endEdit(kParamOutput);
  dragging = false;
  return kMouseEventHandled;
}

bool CHeader::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) {
  // Returning false leaves wheel events left of the field to other handlers.
  if (where.x < kOutputFieldLeft) return false;
  value = wheelStep(value, distance, buttons);
  bounceValue();
  // isDirty reflects whether the value actually changed, so a wheel turn at a limit sends no edit.
  if (isDirty() && editor != nullptr) {
    invalid();
    if (getFrame() != nullptr) getFrame()->beginEdit(kParamOutput);
    // If the header was detached inside beginEdit, it neither reports the value nor sends endEdit.
    if (!isAttached()) return true;
    editor->valueChanged(this);
    if (getFrame() != nullptr) getFrame()->endEdit(kParamOutput);
  }
  return true;
}
