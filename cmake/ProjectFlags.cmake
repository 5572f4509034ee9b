# Compiler flags shared by every target of every toolchain.

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(ZEFRA_X86 ON)
  set(ZEFRA_ARCH x86)
else()
  set(ZEFRA_X86 OFF)
  set(ZEFRA_ARCH x64)
endif()

if(WIN32)
  set(ZEFRA_PLATFORM windows)
else()
  set(ZEFRA_PLATFORM linux)
endif()

# -O2, no contraction into FMA (twins and references must agree bit for bit),
# never -ffast-math.
set(CMAKE_C_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
add_compile_options(-Wall -Wextra -ffp-contract=off)
if(ZEFRA_WERROR)
  add_compile_options(-Werror)
endif()

if(ZEFRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot be combined with AddressSanitizer: a build of its own.
if(ZEFRA_TSAN)
  if(ZEFRA_SANITIZE)
    message(FATAL_ERROR "ZEFRA_TSAN and ZEFRA_SANITIZE are separate builds")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Flags for translation units that hold two-lane (SSE2) code. x86 builds must
# not assume SSE2 anywhere else; x64 has it as baseline.
if(ZEFRA_X86)
  set(ZEFRA_SSE2_FLAGS -msse2)
  set(ZEFRA_SSE_FLAGS -msse)
else()
  set(ZEFRA_SSE2_FLAGS "")
  set(ZEFRA_SSE_FLAGS "")
endif()

if(MINGW)
  # Windows binaries carry their C and C++ runtime: they import system DLLs only.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()
