/*
 * Extends the core dispatcher with the 2.x opcodes: where the host's pointers and indexes matter,
 * each case checks them before calling a virtual, and unknown opcodes fall back to
 * AudioEffect::dispatcher. The virtual defaults answer false, 0 or unknown, except
 * canParameterBeAutomated, which answers true. Each edit-gesture call pairs a host call with an
 * EditBrackets step. The ledger decides whether the host hears the call, the host call follows,
 * and the ledger is told afterwards only when a Liveness watch shows the effect survived. The
 * destructor ends any gesture left open.
 */
#include "platform/vst/AudioEffectX.h"

#include "platform/vst/HostText.h"

namespace {

// This value is the answer to effGetVstVersion, given unchanged.
constexpr VstIntPtr kVstVersion = 2400;

}  // namespace

// The ledger gets one word per parameter, sized from the same count that is passed to AudioEffect.
AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams), editBrackets(numParams) {}

// A host that closes the effect with a gesture still open (its editor was
// never closed) hears the end while the effect can still tell it.
AudioEffectX::~AudioEffectX() { detachEditorAndEndEdits(); }

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  char* text = static_cast<char*>(ptr);
  switch (opcode) {
    case effProcessEvents: {
      VstEvents* events = static_cast<VstEvents*>(ptr);
      // A negative event count answers 0 before processEvents sees the list.
      if (events == nullptr || events->numEvents < 0) {
        return 0;
      }
      return processEvents(events);
    }
    case effCanBeAutomated:
      // An index outside the parameters answers 0 without asking the effect.
      return (isParameterIndex(index) && canParameterBeAutomated(index)) ? 1 : 0;
    case effGetProgramNameIndexed:
      if (text == nullptr) {
        return 0;
      }
      return writeHostText(text, kVstMaxProgNameLen,
                           [&](char* scratch) {
                             // value goes to the category parameter, cut to 32 bits, and index to
                             // the program index; on false, writeHostText leaves the host's buffer
                             // untouched.
                             return getProgramNameIndexed(static_cast<VstInt32>(value), index, scratch);
                           })
                 ? 1
                 : 0;
    case effGetPlugCategory:
      return getPlugCategory();
    case effSetSpeakerArrangement: {
      // The input arrangement arrives as a pointer carried in value and the output in ptr; both
      // must be non-null.
      auto* input = reinterpret_cast<VstSpeakerArrangement*>(value);
      auto* output = static_cast<VstSpeakerArrangement*>(ptr);
      if (input == nullptr || output == nullptr) {
        return 0;
      }
      return setSpeakerArrangement(input, output) ? 1 : 0;
    }
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString: {
      if (text == nullptr) {
        return 0;
      }
      // The capacity follows the opcode: 32 bytes for the effect name and 64 for vendor and
      // product, as VstStringConstants gives.
      const std::size_t capacity = opcode == effGetEffectName ? kVstMaxEffectNameLen
                                   : opcode == effGetVendorString ? kVstMaxVendorStrLen
                                                                  : kVstMaxProductStrLen;
      return writeHostText(text, capacity,
                           [&](char* scratch) {
                             return opcode == effGetEffectName     ? getEffectName(scratch)
                                    : opcode == effGetVendorString ? getVendorString(scratch)
                                                                   : getProductString(scratch);
                           })
                 ? 1
                 : 0;
    }
    case effGetVendorVersion:
      return getVendorVersion();
    case effCanDo:
      return text != nullptr ? canDo(text) : 0;
    case effGetParameterProperties: {
      auto* properties = static_cast<VstParameterProperties*>(ptr);
      if (properties == nullptr || !isParameterIndex(index)) {
        return 0;
      }
      return getParameterProperties(index, properties) ? 1 : 0;
    }
    case effGetVstVersion:
      return kVstVersion;
    case effSetProcessPrecision:
      // Only the two precision constants pass; any other value answers 0 without calling
      // setProcessPrecision.
      if (value != kVstProcessPrecision32 && value != kVstProcessPrecision64) {
        return 0;
      }
      return setProcessPrecision(static_cast<VstInt32>(value)) ? 1 : 0;
    default:
      // Everything else, unknown opcodes included, goes to the core dispatcher, whose default
      // answers 0.
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

bool AudioEffectX::getEffectName(char*) { return false; }

bool AudioEffectX::getVendorString(char*) { return false; }

bool AudioEffectX::getProductString(char*) { return false; }

VstInt32 AudioEffectX::getVendorVersion() { return 0; }

VstPlugCategory AudioEffectX::getPlugCategory() { return kPlugCategUnknown; }

VstInt32 AudioEffectX::canDo(char*) { return 0; }

bool AudioEffectX::canParameterBeAutomated(VstInt32) { return true; }

bool AudioEffectX::getParameterProperties(VstInt32, VstParameterProperties*) { return false; }

bool AudioEffectX::getProgramNameIndexed(VstInt32, VstInt32, char*) { return false; }

VstInt32 AudioEffectX::processEvents(VstEvents*) { return 0; }

bool AudioEffectX::setProcessPrecision(VstInt32) { return false; }

bool AudioEffectX::setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*) { return false; }

// Controls that are not parameters (a name field, a preset menu) carry tags
// beyond the parameter range: such gestures are not the host's business, and
// a host may index its own tables by them.
bool AudioEffectX::beginEdit(VstInt32 index) {
  // By the short-circuit order, a foreign index never touches the ledger, and the host is called
  // only when open says so; a nested begin answers false, yet its level is counted.
  return isParameterIndex(index) && editBrackets.open(index) && callHost(audioMasterBeginEdit, index) != 0;
}

// The host may delete the effect from inside any of these calls: nothing of
// it is touched afterwards then.
bool AudioEffectX::endEdit(VstInt32 index) {
  // close drops an end without a begin; when it answers true, kEnding stays set until closed runs
  // after the host call, so an announcement or a new begin in between stays with the effect.
  if (!isParameterIndex(index) || !editBrackets.close(index)) return false;
  const Liveness::Watch self = liveness();
  const bool answer = callHost(audioMasterEndEdit, index) != 0;
  // This step is skipped when the host deleted the effect during the call, since editBrackets went
  // with it.
  if (self.alive()) editBrackets.closed(index);
  return answer;
}

void AudioEffectX::announceEdit(VstInt32 index) {
  if (!isParameterIndex(index) || !editBrackets.startAnnouncement(index)) return;
  const Liveness::Watch self = liveness();
  callHost(audioMasterBeginEdit, index);
  // If the effect is gone after the begin, the end is never sent and the ledger is not touched.
  if (!self.alive()) return;
  callHost(audioMasterEndEdit, index);
  if (self.alive()) editBrackets.endAnnouncement(index);
}

void AudioEffectX::endOpenEdits() {
  const Liveness::Watch self = liveness();
  // closeAll ends every nesting level at once, so each open parameter sends one end; e.g. depth 3
  // on index 5 gives a single audioMasterEndEdit for 5.
  for (VstInt32 index = 0; index < editBrackets.size(); ++index) {
    if (!editBrackets.closeAll(index)) continue;
    callHost(audioMasterEndEdit, index);
    // The sweep stops as soon as the host has deleted the effect, and the remaining parameters are
    // left, as the ledger went with it.
    if (!self.alive()) return;
    editBrackets.closed(index);
  }
}

void AudioEffectX::detachEditorAndEndEdits() {
  // deleteEditor runs before the sweep, so endOpenEdits sees the ledger as it stands once the
  // editor is gone.
  deleteEditor();
  endOpenEdits();
}

// The answer is true only when the host answers nonzero.
bool AudioEffectX::updateDisplay() { return callHost(audioMasterUpdateDisplay) != 0; }
