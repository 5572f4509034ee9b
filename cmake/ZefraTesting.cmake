# GoogleTest from the Debian source package, built with the current toolchain so
# that the x86 and Windows test executables link against a matching copy.

set(ZEFRA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${ZEFRA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# The test framework is not what the sanitizers are for, and its one big unit
# is the slowest to compile with them.
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE -O1)
  if(ZEFRA_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endforeach()

# Test programs' own sources are compiled at -O1: the code under test keeps the
# deliverables' -O2 in its libraries, and the CI's five builds stay quick.
set(ZEFRA_TEST_OPTIMIZATION -O1)

# A test program's sources are compiled as one unit (CMake's unity build, up
# to eight sources a unit): GoogleTest's header and its templates, which are
# most of what compiling a test source costs, are then compiled once per
# program rather than once per source, which halves the test programs'
# compile time in every build of the matrix. A source that cannot share a unit
# with the others (names of its own that clash with another's) sets
# SKIP_UNITY_BUILD_INCLUSION.
# GCC's -Wsubobject-linkage is about a header's classes in several units; in a
# unity source every test source looks like a header to it, so it is off for
# these programs.
#
# GoogleTest's header is precompiled once per build, by a program of no tests
# compiled with the test programs' flags, and every test program reuses it:
# reading it costs a unit about a second and a half, precompiled a tenth.
# A source compiled with instruction set flags of its own (SSE2 in the x86
# build) sets SKIP_PRECOMPILE_HEADERS: the header was made without them.
add_executable(zefra_test_header EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/TestHeader.cpp)
target_link_libraries(zefra_test_header PRIVATE GTest::gtest GTest::gtest_main)
target_precompile_headers(zefra_test_header PRIVATE <gtest/gtest.h>)
function(zefra_test_program_flags target)
  target_compile_options(${target} PRIVATE ${ZEFRA_TEST_OPTIMIZATION})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
zefra_test_program_flags(zefra_test_header)
function(zefra_test_program_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  zefra_test_program_flags(${target})
  target_precompile_headers(${target} REUSE_FROM zefra_test_header)
endfunction()

# zefra_add_test(<name> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <s>] [SHARDS <n>] [REGISTRY])
# REGISTRY: the test writes the per-user settings store. On Linux each test
# points the store at a folder of its own; under wine all tests share one
# registry, so such tests never run at the same time there.
# SHARDS: the program's tests are split into n CTest entries <name>_<i> (by
# GoogleTest's own sharding), each with the timeout: for programs whose many
# tests, each building a whole effect, run long under the x86 emulator.
# One test executable, registered with CTest. In the Windows builds CTest runs it
# through CMAKE_CROSSCOMPILING_EMULATOR (scripts/wine-run).
# The Windows x86 test executables are built but not registered: 32-bit Windows
# programs need a 32-bit wine, which cannot run where the kernel has no 32-bit
# execution (see docs/architecture.md).
function(zefra_add_test name)
  cmake_parse_arguments(T "REGISTRY" "TIMEOUT;SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  zefra_test_program_unity(${name})
  if(MINGW AND ZEFRA_X86)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set(entries ${name})
  if(T_SHARDS GREATER 1)
    set(entries "")
    math(EXPR last "${T_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}_${i} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name}_${i} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${i}")
      list(APPEND entries ${name}_${i})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  set_tests_properties(${entries} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_REGISTRY AND WIN32)
    set_tests_properties(${entries} PROPERTIES RESOURCE_LOCK user_registry)
  endif()
endfunction()
