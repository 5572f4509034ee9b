// Products computed by the SSE unit (whatever the rest of the test is compiled
// for), so that they follow the MXCSR mode.
#pragma once

float sseMultiply(float a, float b);
double sse2Multiply(double a, double b);
