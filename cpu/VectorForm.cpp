#include "cpu/VectorForm.h"

#include <cstdlib>
#include <cstring>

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

const char* vectorFormName(VectorForm form) { return vectorFormRow(form).name; }

VectorForm widestVectorForm(const ProcessorInfo& info, const WideVectorSupport& wide) {
  VectorForm widest = VectorForm::kOneLane;
  for (const VectorFormRow& row : kVectorFormTable) {
    const bool reported = (info.features & row.features) == row.features;
    const bool ran = (info.osSupport & row.features) == row.features;
    if (!reported || !ran || (row.needsAvx && !wide.avxUsable())) break;
    widest = row.form;
  }
  return widest;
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
