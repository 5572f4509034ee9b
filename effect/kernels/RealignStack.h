// The entry points of the units compiled for wider registers (SSE2, AVX):
// 32-bit hosts may call with a stack aligned to 4 bytes only, so there such an
// entry realigns the stack for the register spills inside it. 64-bit ABIs
// align it already (and where one does not align it to 32 bytes, the AVX units
// spill with unaligned moves).
#pragma once

#if defined(__i386__)
#define ZEFRA_REALIGN_STACK __attribute__((force_align_arg_pointer))
#else
#define ZEFRA_REALIGN_STACK
#endif
