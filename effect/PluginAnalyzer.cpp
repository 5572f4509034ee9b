// The effect's spectrum analyser (SPAN): every use of the `span` pointer
// outside the processing paths goes through this file. The analyser may be
// missing (allocation failed): everything here then does nothing.
#include <new>

#include "effect/Plugin.h"
#include "effect/analyzer/SPAN.h"
#include "effect/model/ParameterIndex.h"

void Plugin::createAnalyzer() {
  span = new (std::nothrow) SPAN;
  if (span != nullptr) span->setSampleRate(getSampleRate());
}

void Plugin::destroyAnalyzer() {
  delete span;
  span = nullptr;
}

void Plugin::analyzerReset() {
  if (span != nullptr) span->reset();
}

void Plugin::analyzerSetSampleRate(float rate) {
  if (span != nullptr) span->setSampleRate(rate);
}

void Plugin::analyzerSetting(VstInt32 index, int32_t step) {
  if (span == nullptr) return;
  switch (index) {
    case kParamSpanSpeed:
      span->setSpeed(step);
      break;
    case kParamSpanMode:
      span->setMode(step);
      break;
    case kParamSpanResp:
      span->setWeighting(step);
      break;
    case kParamSpanFilter:
      span->setFilterOrder(step == 0 ? 2 : 6);
      break;
    default:
      break;
  }
}

void Plugin::getAnalyzerLevels(float* levels) {
  if (span != nullptr) span->getBandLevels(levels);
}
