// The one place where the width of the processing forms is chosen, and what
// each form turns on.
//
// Every processing path (the band cascades, the transforms, the convolver's
// loops, the resamplers) exists in a one-lane form and in wider forms that
// give the same output bits with wider instructions. Which of them runs is
// decided once, from the processor feature test, as one VectorForm; the
// effect takes it at construction (tests force one through the effect's
// constructor) and hands it to the paths it calls. A path without a form of
// the chosen width runs its widest narrower form.
//
// kVectorFormTable holds one row per form: what the processor must offer,
// which paths the form turns on and which form's output bits it must give.
// The effect asks it (vectorPathOn, sameBitsAs) rather than deciding by
// itself.
//
// The forms are ordered: each includes everything the ones below it need.
#pragma once

#include <cstdint>

#include "cpu/ProcessorInfo.h"
#include "cpu/WideVectorSupport.h"

enum class VectorForm : int32_t {
  kOneLane = 0,  // plain double arithmetic, whatever the compiler makes of it
  kTwoLane = 1,  // SSE2: two doubles to a register
  kAvx = 2,      // AVX: four doubles to a register (256-bit float arithmetic only); never FMA
};
// No form of its own for AVX2: a build of the hot units for it (without FMA)
// gave the AVX form's instructions in the transforms and no measurable gain
// elsewhere, so AVX2 processors run the AVX form.

// Every form, narrowest first (for tables of cases).
constexpr VectorForm kAllVectorForms[] = {VectorForm::kOneLane, VectorForm::kTwoLane, VectorForm::kAvx};

// The processing paths a form may turn on (VectorFormRow::paths, a set of
// these bits). Each path picks its own width within the form.
enum VectorPath : uint32_t {
  // The two-lane twins of the linear-phase editions: both channel sets in one
  // register through the state, the FIR build and the kernels.
  kPathPairTwins = 1u << 0,
  // The oversampled edition's two-lane cascade twin (its own state).
  kPathCascadePairTwin = 1u << 1,
  // The one-lane state's band cascade as a wavefront over its sections.
  kPathCascadeWavefront = 1u << 2,
  // The twice-rate resamplers a block at a time, several outputs to a register.
  kPathResamplerBlock = 1u << 3,
  // The two-lane twins' transforms and convolver loops on 256-bit registers.
  kPathAvxTransforms = 1u << 4,
};

struct VectorFormRow {
  VectorForm form;
  const char* name;       // vectorFormName()
  int32_t features;       // ProcessorFeature values it needs, reported and run
  bool needsAvx;          // and AVX usable (WideVectorSupport::avxUsable)
  uint32_t paths;         // the VectorPath values it turns on
  VectorForm sameBitsAs;  // the form whose output bits it gives, bit for bit
};

// One row per form, in the order of kAllVectorForms.
//
// x64 builds ran the one-lane forms before the wider ones existed: every
// wider form gives their bits. Dorra's two-lane twin flushes denormals and
// skips a rounding step, so there it stays off and the faster forms compute
// the one-lane state's arithmetic (wavefront, block resamplers).
//
// x86 builds have always run the two-lane twins where SSE2 is there (their
// one-lane arithmetic is the x87 unit's, which no SSE2 form reproduces): the
// two-lane form is their reference, the twins flush denormals as they always
// have, and the wavefront and block resamplers, which give one-lane bits,
// stay off.
constexpr VectorFormRow kVectorFormTable[] = {
    {VectorForm::kOneLane, "one-lane", 0, false, 0, VectorForm::kOneLane},
#if defined(__i386__)
    {VectorForm::kTwoLane, "two-lane", kProcessorFeatureSse2, false, kPathPairTwins | kPathCascadePairTwin,
     VectorForm::kTwoLane},
    {VectorForm::kAvx, "avx", kProcessorFeatureSse2, true,
     kPathPairTwins | kPathCascadePairTwin | kPathAvxTransforms, VectorForm::kTwoLane},
#else
    {VectorForm::kTwoLane, "two-lane", kProcessorFeatureSse2, false,
     kPathPairTwins | kPathCascadeWavefront | kPathResamplerBlock, VectorForm::kOneLane},
    {VectorForm::kAvx, "avx", kProcessorFeatureSse2, true,
     kPathPairTwins | kPathCascadeWavefront | kPathResamplerBlock | kPathAvxTransforms, VectorForm::kOneLane},
#endif
};

static_assert(sizeof kVectorFormTable / sizeof kVectorFormTable[0] ==
                  sizeof kAllVectorForms / sizeof kAllVectorForms[0],
              "one row per form");

// The form's row.
constexpr const VectorFormRow& vectorFormRow(VectorForm form) {
  return kVectorFormTable[static_cast<int32_t>(form)];
}

// Whether the form turns the path on.
constexpr bool vectorPathOn(VectorForm form, VectorPath path) { return (vectorFormRow(form).paths & path) != 0; }

// The form whose output bits the form gives.
constexpr VectorForm sameBitsAs(VectorForm form) { return vectorFormRow(form).sameBitsAs; }

constexpr bool atLeast(VectorForm form, VectorForm minimum) {
  return static_cast<int32_t>(form) >= static_cast<int32_t>(minimum);
}

// The narrower of the two (a path that stops at `widest` runs this).
constexpr VectorForm narrowerForm(VectorForm form, VectorForm widest) { return atLeast(form, widest) ? widest : form; }

// Short name for messages and benchmark columns: "one-lane", "two-lane",
// "avx".
const char* vectorFormName(VectorForm form);

// The widest form a processor with these facts may run: the last row whose
// features are reported and ran, and AVX usable where the row needs it.
VectorForm widestVectorForm(const ProcessorInfo& info, const WideVectorSupport& wide);

// widestVectorForm of this processor, identified once per process.
VectorForm processorVectorForm();

// Whether this processor can run the form (kOneLane always can).
inline bool vectorFormAvailable(VectorForm form) { return atLeast(processorVectorForm(), form); }

// The form named by text as vectorFormName() spells it; false for any other
// text (form untouched).
bool parseVectorForm(const char* text, VectorForm* form);

// The form the effect starts from: processorVectorForm(), narrowed to the
// form named by the environment variable ZEFRA_VECTOR_FORM when it names one
// (a cap only: never wider than the processor allows). Benchmarks use it to
// measure the narrower forms of a plug-in library loaded as a host would.
VectorForm selectVectorForm();
