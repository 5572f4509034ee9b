#include "cpu/VectorForm.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

// Sets (value not null) or removes the variable, on every platform we build for.
void setVariable(const char* name, const char* value) {
#if defined(_WIN32)
  // "NAME=" removes the variable.
  ASSERT_EQ(_putenv((std::string(name) + "=" + (value != nullptr ? value : "")).c_str()), 0);
#else
  ASSERT_EQ(value != nullptr ? setenv(name, value, 1) : unsetenv(name), 0);
#endif
}

ProcessorInfo withSse2(bool reported, bool ran) {
  ProcessorInfo info{};
  info.features = kProcessorFeatureMmx | kProcessorFeatureSse | (reported ? kProcessorFeatureSse2 : 0);
  info.osSupport = kProcessorFeatureMmx | kProcessorFeatureSse | (ran ? kProcessorFeatureSse2 : 0);
  return info;
}

struct FormCase {
  const char* name;
  bool sse2Reported;
  bool sse2Ran;
  WideVectorSupport wide;
  VectorForm widest;
};

class WidestVectorForm : public testing::TestWithParam<FormCase> {};

TEST_P(WidestVectorForm, TakesTheWidestFormEveryNarrowerOneAllows) {
  const FormCase& c = GetParam();
  EXPECT_EQ(widestVectorForm(withSse2(c.sse2Reported, c.sse2Ran), c.wide), c.widest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidestVectorForm,
    testing::Values(FormCase{"NoSse2", false, false, {false, false}, VectorForm::kOneLane},
                    FormCase{"Sse2Faults", true, false, {true, true}, VectorForm::kOneLane},
                    FormCase{"Sse2Only", true, true, {false, false}, VectorForm::kTwoLane},
                    // AVX reported but the operating system does not save its registers.
                    FormCase{"AvxNotSaved", true, true, {true, false}, VectorForm::kTwoLane},
                    // The registers saved but AVX not reported.
                    FormCase{"AvxNotReported", true, true, {false, true}, VectorForm::kTwoLane},
                    FormCase{"Avx", true, true, {true, true}, VectorForm::kAvx}),
    [](const testing::TestParamInfo<FormCase>& p) { return std::string(p.param.name); });

TEST(VectorForm, NamesReadBackAsTheirForms) {
  for (VectorForm form : kAllVectorForms) {
    VectorForm parsed = VectorForm::kOneLane;
    EXPECT_TRUE(parseVectorForm(vectorFormName(form), &parsed)) << vectorFormName(form);
    EXPECT_EQ(parsed, form);
  }
  VectorForm untouched = VectorForm::kAvx;
  EXPECT_FALSE(parseVectorForm("sse2", &untouched));
  EXPECT_FALSE(parseVectorForm("avx2", &untouched));  // AVX2 processors run the AVX form
  EXPECT_FALSE(parseVectorForm("", &untouched));
  EXPECT_FALSE(parseVectorForm(nullptr, &untouched));
  EXPECT_EQ(untouched, VectorForm::kAvx);
}

TEST(VectorForm, FormsAreOrderedAndNarrowed) {
  EXPECT_TRUE(atLeast(VectorForm::kAvx, VectorForm::kTwoLane));
  EXPECT_TRUE(atLeast(VectorForm::kAvx, VectorForm::kAvx));
  EXPECT_FALSE(atLeast(VectorForm::kTwoLane, VectorForm::kAvx));
  EXPECT_EQ(narrowerForm(VectorForm::kAvx, VectorForm::kTwoLane), VectorForm::kTwoLane);
  EXPECT_EQ(narrowerForm(VectorForm::kOneLane, VectorForm::kAvx), VectorForm::kOneLane);
}

// Each form includes everything the narrower one needs and turns on, and gives
// the bits of a form no wider than itself whose own reference it is.
TEST(VectorForm, EachRowOfTheTableBuildsOnTheNarrowerOne) {
  const VectorFormRow& oneLane = vectorFormRow(VectorForm::kOneLane);
  EXPECT_EQ(oneLane.features, 0);
  EXPECT_FALSE(oneLane.needsAvx);
  EXPECT_EQ(oneLane.paths, 0u);
  EXPECT_EQ(oneLane.sameBitsAs, VectorForm::kOneLane);
  for (std::size_t i = 0; i < sizeof kAllVectorForms / sizeof kAllVectorForms[0]; ++i) {
    const VectorFormRow& row = kVectorFormTable[i];
    EXPECT_EQ(row.form, kAllVectorForms[i]) << i;
    EXPECT_TRUE(atLeast(row.form, row.sameBitsAs)) << row.name;
    EXPECT_EQ(sameBitsAs(row.sameBitsAs), row.sameBitsAs) << row.name;
    if (i == 0) continue;
    const VectorFormRow& narrower = kVectorFormTable[i - 1];
    EXPECT_EQ(row.features & narrower.features, narrower.features) << row.name;
    EXPECT_TRUE(row.needsAvx || !narrower.needsAvx) << row.name;
    EXPECT_EQ(row.paths & narrower.paths, narrower.paths) << row.name;
  }
}

// The environment may only narrow the processor's form, never widen it; other
// text is ignored.
TEST(VectorForm, EnvironmentCapsTheSelectedForm) {
  const VectorForm widest = processorVectorForm();
  EXPECT_TRUE(vectorFormAvailable(VectorForm::kOneLane));
  EXPECT_TRUE(vectorFormAvailable(widest));
  for (VectorForm form : kAllVectorForms) {
    setVariable("ZEFRA_VECTOR_FORM", vectorFormName(form));
    EXPECT_EQ(selectVectorForm(), narrowerForm(widest, form)) << vectorFormName(form);
  }
  setVariable("ZEFRA_VECTOR_FORM", "fastest");
  EXPECT_EQ(selectVectorForm(), widest);
  setVariable("ZEFRA_VECTOR_FORM", nullptr);
  EXPECT_EQ(selectVectorForm(), widest);
}

}  // namespace
