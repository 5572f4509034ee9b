// The one place where the width of the processing forms is chosen.
//
// Every processing path (the band cascades, the transforms, the convolver's
// loops, the resamplers) exists in a one-lane form and in wider forms that
// give the same output bits with wider instructions. Which of them runs is
// decided once, from the processor feature test, as one VectorForm; the
// effect takes it at construction (tests force one through the effect's
// constructor) and hands it to the paths it calls. A path without a form of
// the chosen width runs its widest narrower form.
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

constexpr bool atLeast(VectorForm form, VectorForm minimum) {
  return static_cast<int32_t>(form) >= static_cast<int32_t>(minimum);
}

// The narrower of the two (a path that stops at `widest` runs this).
constexpr VectorForm narrowerForm(VectorForm form, VectorForm widest) { return atLeast(form, widest) ? widest : form; }

// Short name for messages and benchmark columns: "one-lane", "two-lane",
// "avx".
const char* vectorFormName(VectorForm form);

// The widest form a processor with these facts may run. kTwoLane needs SSE2
// reported and run; kAvx needs kTwoLane, AVX reported and its registers saved
// by the operating system.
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
