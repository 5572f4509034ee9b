// The facts of the three editions, as constants. The effect's and the editor's
// edition-specific units are compiled once per edition with exactly one of
// ZEFRA_EDITION_VANTA, ZEFRA_EDITION_QUILO or ZEFRA_EDITION_DORRA defined
// (effect/CMakeLists.txt, editor/CMakeLists.txt); everything that differs
// between the editions is stated here and nowhere else, and the code asks these
// constants (`if constexpr`) rather than the switches. This folder sits below
// the effect and the editor: it knows nothing of either.
#pragma once

#include <cstdint>

#include "platform/vst/VstAbi.h"

#if (defined(ZEFRA_EDITION_VANTA) + defined(ZEFRA_EDITION_QUILO) + defined(ZEFRA_EDITION_DORRA)) != 1
#error "define exactly one of ZEFRA_EDITION_VANTA, ZEFRA_EDITION_QUILO, ZEFRA_EDITION_DORRA"
#endif

// 1 in the oversampled minimum-phase edition, which has no FFT engine and no
// latency operations. Only for #if around a declaration that exists in one
// kind of edition alone (and the code that names it); everything else asks
// edition::kLinearPhaseEngine.
#if defined(ZEFRA_EDITION_DORRA)
#define ZEFRA_EDITION_IS_DORRA 1
#else
#define ZEFRA_EDITION_IS_DORRA 0
#endif

namespace edition {

enum class Id { kVanta, kQuilo, kDorra };

#if defined(ZEFRA_EDITION_VANTA)
constexpr Id kId = Id::kVanta;
constexpr VstInt32 kUniqueId = vstFourCharCode('B', 'R', 'z', 'v');
constexpr char kEffectName[] = "Brantel Zefra Vanta";
constexpr char kProductString[] = "Linear-phase parametric equalizer";
constexpr char16_t kRegistrySubkey[] = u"BrantelzefraVanta";
constexpr bool kLinearPhaseEngine = true;
constexpr bool kHasResolution = true;      // H = 4096 << (KEX + Resolution)
constexpr int32_t kMaxFftHalfSize = 32768;
// The fixed latencies of compensation mode 2 for host rates below 50000 Hz,
// below 100000 Hz and above.
constexpr int32_t kFixedLatency[3] = {24638, 49276, 98554};
// Entries of each latency pad line: the largest pad plus room.
constexpr int32_t kPadLineLength = 100000;
// The about page's latency text states whether the delay is compensated.
constexpr bool kLatencyTextNamesCompensation = true;
#elif defined(ZEFRA_EDITION_QUILO)
constexpr Id kId = Id::kQuilo;
constexpr VstInt32 kUniqueId = vstFourCharCode('B', 'R', 'z', 'q');
constexpr char kEffectName[] = "Brantel Zefra Quilo";
constexpr char kProductString[] = "Linear-phase parametric equalizer";
constexpr char16_t kRegistrySubkey[] = u"BrantelzefraQuilo";
constexpr bool kLinearPhaseEngine = true;
constexpr bool kHasResolution = false;     // H = 4096 << KEX; parameter 4 shows "n/a"
constexpr int32_t kMaxFftHalfSize = 8192;
constexpr int32_t kFixedLatency[3] = {6206, 12412, 24826};
constexpr int32_t kPadLineLength = 24827;
constexpr bool kLatencyTextNamesCompensation = false;
#else
constexpr Id kId = Id::kDorra;
constexpr VstInt32 kUniqueId = vstFourCharCode('B', 'R', 'z', 'd');
constexpr char kEffectName[] = "Brantel Zefra Dorra";
constexpr char kProductString[] = "Oversampled parametric equalizer";
constexpr char16_t kRegistrySubkey[] = u"BrantelzefraDorra";
constexpr bool kLinearPhaseEngine = false;  // minimum phase only, full design gain
constexpr bool kHasResolution = false;      // parameters 3 and 4 show "n/a"
constexpr int32_t kMaxFftHalfSize = 0;
// Fixed at every rate and in every compensation mode.
constexpr int32_t kFixedLatency[3] = {31, 31, 31};
constexpr int32_t kPadLineLength = 32;
constexpr bool kLatencyTextNamesCompensation = false;
#endif

// What follows from the engine. The share of a band's response gain that its
// designed section carries: the linear-phase editions apply the band twice,
// so half; the oversampled edition applies it once, so all of it.
constexpr double kDesignGainShare = kLinearPhaseEngine ? 0.5 : 1.0;
// Designed sections per band: the oversampled edition designs each band as
// two sections.
constexpr int kSectionsPerBand = kLinearPhaseEngine ? 1 : 2;
// The oversampled edition designs its 12 dB/oct cuts as sections with a Q;
// the linear-phase editions' 12 dB/oct cuts take none.
constexpr bool kTwelveDbCutsTakeQ = !kLinearPhaseEngine;

// Shared by every edition.
constexpr char kVendorString[] = "brantel-sonics.com";
constexpr VstInt32 kVendorVersion = 0x20003;
constexpr VstInt32 kEffectVersion = 2030;
constexpr char16_t kRegistryBase[] = u"SOFTWARE\\Brantel-sonics\\";

// The FFT half size H for the KEX and Resolution steps.
constexpr int32_t fftHalfSize(int32_t kexStep, int32_t resolutionStep) {
  if (!kLinearPhaseEngine) return 0;
  int32_t shift = kexStep != 0 ? 1 : 0;
  if (kHasResolution && resolutionStep > 0) shift += resolutionStep < 2 ? resolutionStep : 2;
  return 4096 << shift;
}

}  // namespace edition
