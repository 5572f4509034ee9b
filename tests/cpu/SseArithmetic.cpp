/*
 * Each product is one scalar XMM multiply on the low lane, read back.
 */
#include "SseArithmetic.h"

#include <emmintrin.h>

float sseMultiply(float a, float b) { return _mm_cvtss_f32(_mm_mul_ss(_mm_set_ss(a), _mm_set_ss(b))); }

double sse2Multiply(double a, double b) { return _mm_cvtsd_f64(_mm_mul_sd(_mm_set_sd(a), _mm_set_sd(b))); }
