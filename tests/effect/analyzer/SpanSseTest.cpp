// The analyser's SSE form against its scalar form: the same signal gives the
// same levels up to rounding (the scalar form flushes tiny values with a
// 1e-18 step where the SSE form flushes denormals in hardware).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "SpanTestSupport.h"
#include "cpu/SsePaths.h"
#include "effect/analyzer/SPAN.h"

using namespace spantest;

namespace {

struct TwinCase {
  float rate;
  int order;
  int mode;
  int speed;
};

// Noise plus a sweep-free mix of tones across the bands, with a loud burst
// and silence so that states decay towards denormal values.
double twinSignal(long n, float rate) {
  uint32_t h = static_cast<uint32_t>(n) * 2654435761u;
  h ^= h >> 15;
  const double noise = (static_cast<int32_t>(h) / 2147483648.0) * 0.1;
  const double t = n / static_cast<double>(rate);
  const double tones = 0.3 * std::sin(2.0 * kPi * 61.0 * t) + 0.2 * std::sin(2.0 * kPi * 1234.0 * t) +
                       0.1 * std::sin(2.0 * kPi * 15000.0 * t);
  const long cycle = static_cast<long>(rate) / 2;
  return (n % cycle) < cycle / 2 ? noise + tones : 0.0;
}

}  // namespace

TEST(SpanTwins, SseFormMatchesScalarForm) {
  if (!selectAnalyzerSse()) GTEST_SKIP() << "no SSE on this processor";
  const TwinCase cases[] = {
      {44100.0f, 2, 0, 0}, {48000.0f, 6, 1, 3}, {96000.0f, 6, 0, 4}, {192000.0f, 2, 1, 2}, {88200.0f, 6, 2, 1},
  };
  for (const TwinCase& c : cases) {
    SPAN scalar(false);
    SPAN sse(true);
    ASSERT_FALSE(scalar.usesSse());
    ASSERT_TRUE(sse.usesSse());
    for (SPAN* s : {&scalar, &sse}) {
      s->setFilterOrder(c.order);
      s->setMode(c.mode);
      s->setSpeed(c.speed);
      s->setSampleRate(c.rate);
    }
    // 32-bit builds run emulated here (far slower): a quarter second.
    const long total = sizeof(void*) == 4 ? static_cast<long>(c.rate) / 4 : static_cast<long>(c.rate) * 2;
    double worst = 0.0;
    for (long n = 0; n < total; ++n) {
      const float x = static_cast<float>(twinSignal(n, c.rate));
      scalar.process(x);
      sse.process(x);
      if (n % 4099 == 4098) {
        AnalyzerLevels a;
        AnalyzerLevels b;
        scalar.getBandLevels(a);
        sse.getBandLevels(b);
        for (int band = 0; band < kAnalyzerLevelCount; ++band) {
          // Above -150 dB both carry the same signal; below it only the
          // flushing of tiny values differs.
          if (a[band] > -150.0f || b[band] > -150.0f) {
            worst = std::max(worst, static_cast<double>(std::fabs(a[band] - b[band])));
            EXPECT_NEAR(a[band], b[band], 1e-3) << "rate " << c.rate << " band " << band << " sample " << n;
          }
        }
      }
    }
    std::printf("[ measured ] %.0f Hz order %d mode %d: worst twin difference %.2g dB\n", c.rate, c.order, c.mode, worst);
  }
}
