// What ZefraTestEffect reports beside the VST interface, so that a test host
// can see what reached the effect and its editor (construction, destruction,
// editor opcodes, events). One probe per loaded library, shared by all its
// instances; every count only grows. Read it through the exported C function
// zefraTestEffectProbe (dlsym / GetProcAddress).
#pragma once

#include <cstdint>

struct ZefraTestEffectProbe {
  int32_t constructed;
  int32_t destroyed;
  int32_t suspends;
  int32_t resumes;
  int32_t editorOpens;
  int32_t editorCloses;
  int32_t editorIdles;
  int32_t editorsDeleted;
  int32_t keyDowns;
  int32_t keyUps;
  int32_t lastKeyCharacter;
  int32_t lastKeyVirtual;
  int32_t lastKeyModifier;
  int32_t eventsReceived;
  int32_t lastPrecision;
  int32_t lastSpeakerInputs;
  int32_t lastSpeakerOutputs;
  intptr_t lastParent;
};

typedef ZefraTestEffectProbe* (*ZefraTestEffectProbeProc)();

// Inside the library: the probe that the effect and its editor write.
ZefraTestEffectProbe& testEffectProbe();
