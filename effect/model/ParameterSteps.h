// Step conversion of normalised values, shared by the effect and the editor.
#pragma once

#include <cstdint>

// min(trunc(v * n), n - 1), the product in single precision. Never negative:
// a negative, NaN or out-of-range product gives step 0 (the host delivers 0..1,
// but no value may index a table before its start).
int32_t valueToIndex(float value, int32_t steps);

// i / n + 0.5 / n in single precision: the centre of step i's sub-range.
float indexToValue(int32_t index, int32_t steps);
