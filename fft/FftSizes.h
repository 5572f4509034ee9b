// The sizes for which each family of the FFT library exists, as lists that
// apply a macro X to every size. The public headers declare, and the library's
// sources explicitly instantiate, exactly these sizes; a call of any other size
// does not link.
#pragma once

#define ZEFRA_FFT_SIZES_16_TO_8192(X) X(16) X(32) X(64) X(128) X(256) X(512) X(1024) X(2048) X(4096) X(8192)
#define ZEFRA_FFT_SIZES_4_TO_8192(X) X(4) X(8) ZEFRA_FFT_SIZES_16_TO_8192(X)

// Twiddle tables.
#define ZEFRA_FFT_SIZES_16_TO_65536(X) ZEFRA_FFT_SIZES_16_TO_8192(X) X(16384) X(32768) X(65536)

// Products and scaling of complex spectra (scalar and two-lane).
#define ZEFRA_FFT_SIZES_2_TO_8192(X) X(2) ZEFRA_FFT_SIZES_4_TO_8192(X)

// Two-lane and AVX complex transforms: forward from 2, inverse from 4.
#define ZEFRA_FFT_SIZES_4_TO_16384(X) ZEFRA_FFT_SIZES_4_TO_8192(X) X(16384)
#define ZEFRA_FFT_SIZES_2_TO_16384(X) X(2) ZEFRA_FFT_SIZES_4_TO_16384(X)

// Scalar complex transforms: forward from 2, inverse from 4.
#define ZEFRA_FFT_SIZES_4_TO_32768(X) ZEFRA_FFT_SIZES_4_TO_16384(X) X(32768)
#define ZEFRA_FFT_SIZES_2_TO_32768(X) X(2) ZEFRA_FFT_SIZES_4_TO_32768(X)

// Real transforms (inverse from 4), products and scaling of packed spectra.
#define ZEFRA_FFT_SIZES_4_TO_65536(X) ZEFRA_FFT_SIZES_4_TO_32768(X) X(65536)
#define ZEFRA_FFT_SIZES_2_TO_65536(X) X(2) ZEFRA_FFT_SIZES_4_TO_65536(X)
