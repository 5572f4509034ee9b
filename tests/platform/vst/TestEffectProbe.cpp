/*
 * Keeps one zero-initialised probe per loaded library and exports its address under a C name that
 * hosts look up.
 */
#include "tests/platform/vst/TestEffectProbe.h"

#if defined(_WIN32)
#define ZEFRA_TEST_EFFECT_EXPORT __declspec(dllexport)
#else
#define ZEFRA_TEST_EFFECT_EXPORT __attribute__((visibility("default")))
#endif

ZefraTestEffectProbe& testEffectProbe() {
  static ZefraTestEffectProbe probe = {};
  return probe;
}

extern "C" ZEFRA_TEST_EFFECT_EXPORT ZefraTestEffectProbe* zefraTestEffectProbe() { return &testEffectProbe(); }
