#include "cpu/VectorForm.h"

#include <cstdlib>
#include <cstring>

#include "cpu/VectorPathSelection.h"

#if defined(__i386__)
#include "cpu/IdentifyCpu.h"
#endif

namespace {

VectorForm identifyThisProcessor() {
#if defined(__i386__)
  // SSE2 is not a given here: identified and confirmed by running it.
  ProcessorInfo info{};  // stays all clear when there is no CPUID
  identifyCpu(&info);
#else
  // x64 has SSE2 as its baseline; only the wider extensions are asked for.
  ProcessorInfo info{};
  info.features = kProcessorFeatureSse2;
  info.osSupport = kProcessorFeatureSse2;
#endif
  return widestVectorForm(info, identifyWideVectors());
}

}  // namespace

const char* vectorFormName(VectorForm form) {
  switch (form) {
    case VectorForm::kOneLane:
      return "one-lane";
    case VectorForm::kTwoLane:
      return "two-lane";
    case VectorForm::kAvx:
      return "avx";
  }
  return "?";
}

VectorForm widestVectorForm(const ProcessorInfo& info, const WideVectorSupport& wide) {
  if (!twoLanePathUsable(info)) return VectorForm::kOneLane;
  return wide.avxUsable() ? VectorForm::kAvx : VectorForm::kTwoLane;
}

VectorForm processorVectorForm() {
  static const VectorForm form = identifyThisProcessor();
  return form;
}

bool parseVectorForm(const char* text, VectorForm* form) {
  if (text == nullptr) return false;
  for (VectorForm candidate : kAllVectorForms) {
    if (std::strcmp(text, vectorFormName(candidate)) == 0) {
      *form = candidate;
      return true;
    }
  }
  return false;
}

VectorForm selectVectorForm() {
  const VectorForm widest = processorVectorForm();
  VectorForm named = widest;
  if (parseVectorForm(std::getenv("ZEFRA_VECTOR_FORM"), &named)) return narrowerForm(widest, named);
  return widest;
}
