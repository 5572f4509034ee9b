// The host's way into an AudioEffect: the static trampolines stored in the
// effect record and the core dispatcher opcodes.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/vst/AudioEffect.h"
#include "platform/vst/HostText.h"
#include "platform/vst/VstStrings.h"

namespace {

// The host's record carries the effect in its object field, and a null record gives null, so each
// trampoline below can answer its neutral value before touching anything.
AudioEffect* effectOf(AEffect* e) {
  return e != nullptr ? static_cast<AudioEffect*>(e->object) : nullptr;
}

// Block and chunk sizes arrive in a pointer-wide value, and only 0 to INT32_MAX pass, so a
// negative value or a 64-bit value such as 2^32 is refused rather than cut to a wrong 32-bit
// number.
bool fitsInt32(VstIntPtr value) { return value >= 0 && value <= static_cast<VstIntPtr>(INT32_MAX); }

// Modifier bits travel in the float argument; anything that is not a small
// non-negative number carries none.
unsigned char modifierBits(float opt) {
  // The range check comes before the cast because converting a float outside unsigned char's range
  // is undefined; e.g. 3.0f gives 3, while -1.0f, 300.0f or NaN give 0.
  return (std::isfinite(opt) && opt >= 0.0f && opt < 256.0f) ? static_cast<unsigned char>(opt) : 0;
}

}  // namespace

// Exceptions never cross into the host: a throwing operation answers 0.
VstIntPtr VSTCALLBACK AudioEffect::dispatchEffect(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                  void* ptr, float opt) {
  AudioEffect* effect = effectOf(e);
  if (effect == nullptr) {
    return 0;
  }
  try {
    // effClose deletes the effect here, outside dispatcher, so no member code runs on the deleted
    // object; the answer 1 is returned without touching it.
    if (opcode == effClose) {
      delete effect;
      return 1;
    }
    return effect->dispatcher(opcode, index, value, ptr, opt);
  } catch (...) {
    return 0;
  }
}

void VSTCALLBACK AudioEffect::setParameterEntry(AEffect* e, VstInt32 index, float value) {
  AudioEffect* effect = effectOf(e);
  // setParameter only ever sees an index the effect accepts; an out-of-range set is dropped
  // silently, and a throw is swallowed because the call returns nothing to the host.
  if (effect == nullptr || !effect->isParameterIndex(index)) {
    return;
  }
  try {
    effect->setParameter(index, value);
  } catch (...) {
  }
}

float VSTCALLBACK AudioEffect::getParameterEntry(AEffect* e, VstInt32 index) {
  AudioEffect* effect = effectOf(e);
  if (effect == nullptr) return 0.0f;
  // Outside the parameters: -1, the answer an effect gives for an index it
  // does not have.
  if (!effect->isParameterIndex(index)) return kNoParameterValue;
  try {
    return effect->getParameter(index);
  } catch (...) {
    return 0.0f;
  }
}

void VSTCALLBACK AudioEffect::processReplacingEntry(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
  AudioEffect* effect = effectOf(e);
  // Null channel arrays or a negative frame count skip processing entirely, and the host's output
  // buffers stay as they were given.
  if (effect != nullptr && inputs != nullptr && outputs != nullptr && frames >= 0) {
    effect->processReplacing(inputs, outputs, frames);
  }
}

void VSTCALLBACK AudioEffect::processDoubleReplacingEntry(AEffect* e, double** inputs, double** outputs,
                                                          VstInt32 frames) {
  AudioEffect* effect = effectOf(e);
  if (effect != nullptr && inputs != nullptr && outputs != nullptr && frames >= 0) {
    effect->processDoubleReplacing(inputs, outputs, frames);
  }
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  char* text = static_cast<char*>(ptr);
  switch (opcode) {
    case effSetProgram:
      // Only a program index in [0, numPrograms) reaches setProgram; any other is ignored, and the
      // answer is 0 either way.
      if (value >= 0 && value < numPrograms) {
        setProgram(static_cast<VstInt32>(value));
      }
      return 0;
    case effGetProgram:
      return getProgram();
    case effSetProgramName: {
      if (text == nullptr) {
        return 0;
      }
      // The host's name has at most 24 bytes; none past them is read.
      char name[kVstMaxProgNameLen + 1] = {};
      const std::size_t length = vstStringLength(text, kVstMaxProgNameLen);
      // name is zero-filled and one byte longer than the copy, so it ends terminated even when the
      // host's name fills all 24 bytes.
      std::memcpy(name, text, length);
      setProgramName(name);
      return 0;
    }
    case effGetProgramName:
      if (text != nullptr) {
        // The lambda answers true, so the host's buffer is written even when getProgramName writes
        // nothing into the zeroed scratch.
        writeHostText(text, kVstMaxProgNameLen, [&](char* scratch) {
          getProgramName(scratch);
          return true;
        });
      }
      return 0;
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
      // One branch serves the three parameter texts; an index outside the parameters leaves the
      // host's buffer untouched.
      if (text != nullptr && isParameterIndex(index)) {
        writeHostParameterText(text, [&](char* scratch) {
          if (opcode == effGetParamLabel) {
            getParameterLabel(index, scratch);
          } else if (opcode == effGetParamDisplay) {
            getParameterDisplay(index, scratch);
          } else {
            getParameterName(index, scratch);
          }
        });
      }
      return 0;
    case effSetSampleRate:
      setSampleRate(opt);
      return 0;
    case effSetBlockSize:
      if (fitsInt32(value)) {
        setBlockSize(static_cast<VstInt32>(value));
      }
      return 0;
    case effMainsChanged:
      // Any nonzero value resumes the effect, and zero suspends it.
      if (value != 0) {
        resume();
      } else {
        suspend();
      }
      return 0;
    case effEditGetRect:
    case effEditOpen:
    case effEditClose:
    case effEditIdle:
    case effEditKeyDown:
    case effEditKeyUp:
      // All editor opcodes go to dispatchEditor, which answers 0 for each of them when there is no
      // editor.
      return dispatchEditor(opcode, index, value, ptr, opt);
    case effGetChunk: {
      if (ptr == nullptr) {
        return 0;
      }
      void** out = static_cast<void**>(ptr);
      *out = nullptr;
      void* data = nullptr;
      const VstInt32 size = getChunk(&data, index != 0);
      // The size reaches the host only together with non-null data; a zero or negative size
      // answers 0 and leaves *out null.
      if (data == nullptr || size <= 0) {
        return 0;
      }
      *out = data;
      return size;
    }
    case effSetChunk:
      // value carries the chunk's byte count; a null chunk or a count outside 0..INT32_MAX answers
      // 0 without calling setChunk.
      if (ptr == nullptr || !fitsInt32(value)) {
        return 0;
      }
      return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
      return 0;
  }
}

VstIntPtr AudioEffect::dispatchEditor(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  if (editor == nullptr) {
    return 0;
  }
  switch (opcode) {
    case effEditGetRect:
      // getRect gets the host's ERect** to fill in; the answer is 1 only when ptr is non-null and
      // getRect succeeds.
      return (ptr != nullptr && editor->getRect(static_cast<ERect**>(ptr))) ? 1 : 0;
    case effEditOpen:
      return editor->open(ptr) ? 1 : 0;
    case effEditClose:
      editor->close();
      return 1;
    case effEditIdle:
      editor->hostIdle();
      return 1;
    case effEditKeyDown:
    case effEditKeyUp: {
      // index, value cut to its low byte, and the modifier bits from opt fill the key in that
      // order; e.g. value 300 gives 44.
      VstKeyCode key{index, static_cast<unsigned char>(value), modifierBits(opt)};
      const bool used = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
      return used ? 1 : 0;
    }
    default:
      return 0;
  }
}
