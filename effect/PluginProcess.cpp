// The processing entry points.
//
// SEAM: the filtering kernels are not part of the effect yet. Until they are,
// both calls run the latency pad path alone: with Power off it is the bypass
// (the inputs delayed by the pad, so the host's delay compensation holds);
// with Power on the inputs pass unfiltered, delayed by the whole latency the
// running kernel would have (actual + pad, i.e. what the host is told in
// compensation mode 2), so the signal stays aligned while the kernels are
// missing. Meters follow the delayed signals.
#include <cmath>

#include "effect/Plugin.h"

int32_t Plugin::currentPad(bool withKernelDelay) {
#if ZEFRA_EDITION_IS_DORRA
  (void)withKernelDelay;
  return edition::kFixedLatency[0];
#else
  VstInt32 actual = 0;
  VstInt32 pad = 0;
  getLatency(nullptr, &actual, &pad);
  const int32_t delay = withKernelDelay ? actual + pad : pad;
  return delay < edition::kPadLineLength - 1 ? delay : edition::kPadLineLength - 1;
#endif
}

template <class Sample>
void Plugin::processStandIn(Sample** inputs, Sample** outputs, VstInt32 sampleFrames) {
  const int32_t pad = currentPad(powerStep != 0);
  Sample* in0 = inputs[0];
  Sample* in1 = isInputConnected(1) ? inputs[1] : inputs[0];
  Sample* out0 = outputs[0];
  Sample* out1 = isOutputConnected(1) ? outputs[1] : outputs[0];
  double* line0 = padLine[0].data();
  double* line1 = padLine[1].data();
  if (in0 == nullptr || in1 == nullptr || out0 == nullptr || out1 == nullptr || line0 == nullptr ||
      line1 == nullptr) {
    return;
  }
  int32_t pos = padPos;
  float peak0 = peakLevel[0];
  float peak1 = peakLevel[1];
  for (VstInt32 i = 0; i < sampleFrames; ++i) {
    line0[pos] = static_cast<double>(in0[i]);
    line1[pos] = static_cast<double>(in1[i]);
    pos = pos + 1 > pad ? 0 : pos + 1;
    const Sample first = static_cast<Sample>(line0[pos]);
    const Sample second = static_cast<Sample>(line1[pos]);
    out1[i] = second;
    out0[i] = first;
    const float a0 = static_cast<float>(std::fabs(first));
    const float a1 = static_cast<float>(std::fabs(second));
    peak0 = a0 > peak0 ? a0 : peak0;
    peak1 = a1 > peak1 ? a1 : peak1;
  }
  padPos = pos;
  peakLevel[0] = peak0;
  peakLevel[1] = peak1;
}

void Plugin::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
  processStandIn(inputs, outputs, sampleFrames);
}

void Plugin::processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames) {
  processStandIn(inputs, outputs, sampleFrames);
}
