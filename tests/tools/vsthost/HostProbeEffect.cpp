// A tiny VST 2.4 effect written straight on the binary interface, for the
// host's own tests: a stereo gain with one automation gesture and an 8-byte
// chunk, plus ways to misbehave that the host must survive. The environment
// variable VSTHOST_PROBE_MODE picks the behaviour:
//   (unset)         well-behaved
//   null-entry      the entry point returns no effect
//   bad-magic       the record lacks the magic
//   chunk-null      effGetChunk answers 8 bytes at a null pointer
//   chunk-negative  effGetChunk answers -5
//   chunk-huge      effGetChunk answers 1 GiB for an 8-byte buffer
//   refuse-chunk    effSetChunk answers -1
//   long-strings    names and texts of 400 characters
//   overrun         processing writes one sample past the block
//   no-double       no 64-bit processing
// Built with PROBE_MAIN_ONLY, the library exports its entry only as "main".
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/vst/VstAbi.h"

namespace {

constexpr VstInt32 kProbeId = vstFourCharCode('H', 'P', 'r', 'b');

bool modeIs(const char* mode) {
  const char* value = std::getenv("VSTHOST_PROBE_MODE");
  return value && std::strcmp(value, mode) == 0;
}

struct Probe {
  AEffect record;
  audioMasterCallback host;
  float gain = 0.5f;  // normalised: linear gain = 2 * value
  float touch = 0.0f;
  unsigned char chunk[8];
};

Probe* probeOf(AEffect* effect) { return static_cast<Probe*>(effect->object); }

void copyText(void* ptr, const char* text) {
  if (modeIs("long-strings")) {
    std::memset(ptr, 'x', 400);
    static_cast<char*>(ptr)[400] = '\0';
  } else {
    std::strcpy(static_cast<char*>(ptr), text);
  }
}

bool connected(Probe* probe, VstInt32 pin, bool output) {
  return probe->host(&probe->record, audioMasterPinConnected, pin, output ? 1 : 0, nullptr, 0.0f) == 0;
}

template <typename Sample>
void processBlock(AEffect* effect, Sample** inputs, Sample** outputs, VstInt32 frames) {
  Probe* probe = probeOf(effect);
  const Sample* in1 = connected(probe, 1, false) ? inputs[1] : inputs[0];
  Sample* out1 = connected(probe, 1, true) ? outputs[1] : outputs[0];
  const Sample gain = static_cast<Sample>(2.0f * probe->gain);
  VstInt32 end = modeIs("overrun") ? frames + 1 : frames;
  for (VstInt32 i = 0; i < end; ++i) {
    Sample left = inputs[0][i] * gain;
    Sample right = in1[i] * gain;
    out1[i] = right;
    outputs[0][i] = out1 == outputs[0] ? Sample(0.5) * (left + right) : left;
  }
}

void VSTCALLBACK processFloat(AEffect* effect, float** inputs, float** outputs, VstInt32 frames) {
  processBlock(effect, inputs, outputs, frames);
}

void VSTCALLBACK processDouble(AEffect* effect, double** inputs, double** outputs, VstInt32 frames) {
  processBlock(effect, inputs, outputs, frames);
}

void VSTCALLBACK setParameter(AEffect* effect, VstInt32 index, float value) {
  Probe* probe = probeOf(effect);
  if (index == 0) probe->gain = value;
  if (index == 1) {
    // As an editor would report a drag of the gain control.
    probe->touch = value;
    probe->host(effect, audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
    probe->gain = value;
    probe->host(effect, audioMasterAutomate, 0, 0, nullptr, value);
    probe->host(effect, audioMasterEndEdit, 0, 0, nullptr, 0.0f);
    probe->host(effect, audioMasterUpdateDisplay, 0, 0, nullptr, 0.0f);
  }
}

float VSTCALLBACK getParameter(AEffect* effect, VstInt32 index) {
  Probe* probe = probeOf(effect);
  return index == 0 ? probe->gain : index == 1 ? probe->touch : 0.0f;
}

VstIntPtr VSTCALLBACK dispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt) {
  (void)opt;
  Probe* probe = probeOf(effect);
  switch (opcode) {
    case effOpen: {
      char capability[] = "startStopProcess";
      probe->host(effect, audioMasterCanDo, 0, 0, capability, 0.0f);
      return 0;
    }
    case effClose:
      delete probe;
      return 0;
    case effMainsChanged:
      if (value) {
        probe->host(effect, audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
        probe->host(effect, audioMasterGetBlockSize, 0, 0, nullptr, 0.0f);
      }
      return 0;
    case effGetEffectName:
      copyText(ptr, "Host Probe");
      return 1;
    case effGetVendorString:
      copyText(ptr, "Zefra tests");
      return 1;
    case effGetProductString:
      copyText(ptr, "Probe effect");
      return 1;
    case effGetVendorVersion:
      return 7;
    case effGetPlugCategory:
      return kPlugCategEffect;
    case effGetVstVersion:
      return 2400;
    case effGetProgramName:
      copyText(ptr, "Probe program");
      return 0;
    case effGetParamName:
      copyText(ptr, index == 0 ? "Gain" : "Touch");
      return 0;
    case effGetParamLabel:
      copyText(ptr, index == 0 ? "x" : "");
      return 0;
    case effGetParamDisplay:
      copyText(ptr, index == 0 ? (probe->gain >= 0.5f ? "high" : "low") : "-");
      return 0;
    case effCanBeAutomated:
      return index == 0 ? 1 : 0;
    case effGetChunk: {
      if (modeIs("chunk-negative")) return -5;
      float gain = probe->gain;
      std::memcpy(probe->chunk, "HPrb", 4);
      std::memcpy(probe->chunk + 4, &gain, 4);
      *static_cast<void**>(ptr) = modeIs("chunk-null") ? nullptr : probe->chunk;
      return modeIs("chunk-huge") ? VstIntPtr(1) << 30 : 8;
    }
    case effSetChunk: {
      if (modeIs("refuse-chunk")) return -1;
      if (value != 8 || std::memcmp(ptr, "HPrb", 4) != 0) return 0;
      float gain;
      std::memcpy(&gain, static_cast<const char*>(ptr) + 4, 4);
      if (!(gain >= 0.0f && gain <= 1.0f)) return 0;
      probe->gain = gain;
      return 1;
    }
    case effCanDo:
      return std::strcmp(static_cast<const char*>(ptr), "probe") == 0 ? 1 : 0;
    case effSetProcessPrecision:
      return 1;
    default:
      return 0;
  }
}

AEffect* createProbe(audioMasterCallback host) {
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  // Only audioMasterVersion may come without an effect; a careful host
  // answers anything else 0.
  host(nullptr, audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
  if (modeIs("null-entry")) return nullptr;
  // A record without the magic is never closed by the host: keep it static.
  static Probe unclosed;
  Probe* probe = modeIs("bad-magic") ? &unclosed : new (std::nothrow) Probe();
  if (!probe) return nullptr;
  AEffect& record = probe->record;
  std::memset(&record, 0, sizeof record);
  record.magic = modeIs("bad-magic") ? 0 : kEffectMagic;
  record.dispatcher = dispatcher;
  record.setParameter = setParameter;
  record.getParameter = getParameter;
  record.processReplacing = processFloat;
  record.processDoubleReplacing = processDouble;
  record.numPrograms = 1;
  record.numParams = 2;
  record.numInputs = 2;
  record.numOutputs = 2;
  record.flags = effFlagsCanReplacing | effFlagsProgramChunks;
  if (!modeIs("no-double")) record.flags |= effFlagsCanDoubleReplacing;
  record.initialDelay = 3;
  record.ioRatio = 1.0f;
  record.object = probe;
  record.uniqueID = kProbeId;
  record.version = 11;
  probe->host = host;
  return &record;
}

}  // namespace

#if defined(_WIN32)
#define PROBE_EXPORT __declspec(dllexport)
#else
#define PROBE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef PROBE_MAIN_ONLY
extern "C" PROBE_EXPORT AEffect* probeMain(audioMasterCallback host) __asm__("main");
extern "C" AEffect* probeMain(audioMasterCallback host) { return createProbe(host); }
#else
extern "C" PROBE_EXPORT AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback host);
extern "C" AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback host) { return createProbe(host); }
#endif
