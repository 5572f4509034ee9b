// vsthost info: identity, flags, counts, latency, program and parameters.
#include <algorithm>
#include <cstring>

#include "Commands.h"
#include "HostSession.h"
#include "Report.h"

namespace {

// Counts the effect may report in error; the host lists no more than this.
constexpr VstInt32 kMaxListed = 100000;

// A fixed-size field may fill its whole array without a zero; the scan stops at the array's size
// either way.
std::string fixedText(const char* field, size_t size) {
  size_t length = 0;
  while (length < size && field[length] != '\0') ++length;
  return std::string(field, length);
}

void reportIdentity(HostedEffect& effect, Report& report) {
  // The counts, flags, ID and version are read straight from the record, while the names, category
  // and VST version come from dispatcher calls.
  const AEffect& record = effect.record();
  report.addText("effect_name", effect.queryText(effGetEffectName));
  report.addText("vendor", effect.queryText(effGetVendorString));
  report.addText("product", effect.queryText(effGetProductString));
  report.addInteger("vendor_version", effect.dispatch(effGetVendorVersion));
  report.addInteger("unique_id", record.uniqueID);
  report.addText("unique_id_chars", fourCharacters(record.uniqueID));
  report.addInteger("version", record.version);
  report.addInteger("category", effect.dispatch(effGetPlugCategory));
  report.addInteger("vst_version", effect.dispatch(effGetVstVersion));
  report.addInteger("flags", record.flags);
  report.addText("flag_names", effectFlagNames(record.flags));
  report.addInteger("num_programs", record.numPrograms);
  report.addInteger("num_params", record.numParams);
  report.addInteger("num_inputs", record.numInputs);
  report.addInteger("num_outputs", record.numOutputs);
  // Read before resume; runInfo reads it again on both sides of effMainsChanged.
  report.addInteger("initial_delay_open", record.initialDelay);
}

void reportPins(HostedEffect& effect, Report& report, VstInt32 opcode, VstInt32 count, const char* prefix) {
  // Pins beyond kMaxChannels are never queried, however large the record's count; a negative count
  // queries none.
  for (VstInt32 pin = 0; pin < std::min(count, HostedEffect::kMaxChannels); ++pin) {
    VstPinProperties properties;
    // Zeroed so that fields the effect leaves unwritten read as empty or 0.
    std::memset(&properties, 0, sizeof properties);
    // An answer of 0 means the effect gives no properties for this pin, so the pin is left out of
    // the report.
    if (effect.dispatch(opcode, pin, 0, &properties) == 0) continue;
    std::string key = std::string(prefix) + "." + std::to_string(pin) + ".";
    report.addText(key + "label", fixedText(properties.label, sizeof properties.label));
    report.addText(key + "short_label", fixedText(properties.shortLabel, sizeof properties.shortLabel));
    report.addInteger(key + "flags", properties.flags);
    report.addInteger(key + "arrangement", properties.arrangementType);
  }
}

void reportParameterProperties(HostedEffect& effect, Report& report, VstInt32 index, const std::string& key) {
  VstParameterProperties properties;
  std::memset(&properties, 0, sizeof properties);
  // The whole parameter is left out when the effect answers 0.
  if (effect.dispatch(effGetParameterProperties, index, 0, &properties) == 0) return;
  report.addInteger(key + "flags", properties.flags);
  if (properties.flags & kVstParameterUsesFloatStep) {
    report.addReal(key + "step_float", properties.stepFloat);
    report.addReal(key + "small_step_float", properties.smallStepFloat);
    report.addReal(key + "large_step_float", properties.largeStepFloat);
  }
  // The integer range is reported under either flag, so a parameter with only an integer step
  // still shows its bounds.
  if (properties.flags & (kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep)) {
    report.addInteger(key + "min_integer", properties.minInteger);
    report.addInteger(key + "max_integer", properties.maxInteger);
  }
  if (properties.flags & kVstParameterUsesIntStep) {
    report.addInteger(key + "step_integer", properties.stepInteger);
    report.addInteger(key + "large_step_integer", properties.largeStepInteger);
  }
  // Labels are reported whatever the flags are.
  report.addText(key + "label", fixedText(properties.label, sizeof properties.label));
  report.addText(key + "short_label", fixedText(properties.shortLabel, sizeof properties.shortLabel));
  if (properties.flags & kVstParameterSupportsDisplayIndex) {
    report.addInteger(key + "display_index", properties.displayIndex);
  }
  if (properties.flags & kVstParameterSupportsDisplayCategory) {
    report.addInteger(key + "category", properties.category);
    report.addInteger(key + "num_parameters_in_category", properties.numParametersInCategory);
    report.addText(key + "category_label", fixedText(properties.categoryLabel, sizeof properties.categoryLabel));
  }
}

void reportParameters(HostedEffect& effect, Report& report) {
  // A negative numParams lists nothing; a count above kMaxListed lists only the first 100000.
  VstInt32 count = std::min(effect.record().numParams, kMaxListed);
  for (VstInt32 index = 0; index < count; ++index) {
    std::string key = "param." + std::to_string(index) + ".";
    report.addText(key + "name", effect.queryText(effGetParamName, index));
    report.addText(key + "label", effect.queryText(effGetParamLabel, index));
    report.addText(key + "display", effect.queryText(effGetParamDisplay, index));
    // When the record lacks either parameter entry, only the value is skipped; the dispatcher
    // queries still run.
    if (effect.hasParameterEntries()) report.addReal(key + "value", effect.getParameter(index));
    report.addInteger(key + "automatable", effect.dispatch(effCanBeAutomated, index));
    reportParameterProperties(effect, report, index, key + "properties.");
  }
}

void reportPrograms(HostedEffect& effect, Report& report) {
  report.addInteger("program", effect.dispatch(effGetProgram));
  report.addText("program_name", effect.queryText(effGetProgramName));
  VstInt32 count = std::min(effect.record().numPrograms, kMaxListed);
  for (VstInt32 program = 0; program < count; ++program) {
    VstIntPtr known = 0;
    // The dispatcher's answer arrives in known, and only names that the effect confirms with a
    // nonzero answer are reported.
    std::string name = effect.queryText(effGetProgramNameIndexed, program, -1, &known);
    if (known != 0) report.addText("program." + std::to_string(program) + ".name", name);
  }
}

}  // namespace

void runInfo(const HostOptions& options, Report& report, CallbackLog& log) {
  // The session closes the effect, withdraws the callback and unloads the library when this
  // function returns or throws.
  HostSession session(options, log);
  HostedEffect& effect = session.effect();
  report.addText("library", options.library);
  report.addText("entry", session.library().entryName());
  reportIdentity(effect, report);

  // The requested values are reported before the effect is told them.
  report.addReal("rate", options.sampleRate);
  report.addInteger("block", options.blockSize);
  session.applyRateAndBlock(options.sampleRate, options.blockSize);
  // Settings given on the command line count from the resume on, like a
  // host's restored session.
  for (const auto& set : options.parameterSets) effect.setParameter(set.first, set.second);
  report.addInteger("initial_delay_before", effect.record().initialDelay);
  // Resume. The delay is read on both sides because an effect may report a different latency once
  // it is resumed.
  effect.dispatch(effMainsChanged, 0, 1);
  report.addInteger("initial_delay_after", effect.record().initialDelay);

  for (const std::string& text : options.canDoQueries) {
    std::string copy = text;  // the effect gets a writable, terminated copy
    // Each query is keyed by its own text, e.g. "can_do.receiveVstMidiEvent".
    report.addInteger("can_do." + text, effect.dispatch(effCanDo, 0, 0, &copy[0]));
  }
  report.addInteger("tail_size", effect.dispatch(effGetTailSize));
  // The record's counts go in as they are; reportPins bounds them itself.
  reportPins(effect, report, effGetInputProperties, effect.record().numInputs, "input");
  reportPins(effect, report, effGetOutputProperties, effect.record().numOutputs, "output");
  reportPrograms(effect, report);
  reportParameters(effect, report);
  // Suspend, pairing the resume above, before the session tears down.
  effect.dispatch(effMainsChanged, 0, 0);
}
