// Number formatting for parameter display texts.
#pragma once

#include "platform/vst/VstAbi.h"

// Writes value into text, a buffer of maxLen bytes including the terminating
// zero (the nominal parameter text size, 8, unless the caller names another).
// The text is fixed-point with two decimals; when that does not fit, with one,
// then none, then in exponent form with as many digits as fit. A value whose
// digits cannot fit at all gives "ovfl" cut to the buffer. Infinities and NaN
// give "inf", "-inf" and "nan". A null text or maxLen below 1 writes nothing.
void float2string(float value, char* text, VstInt32 maxLen = kVstMaxParamStrLen);
