# zefra_add_vst_plugin(<target> [OUTPUT_NAME <name>] SOURCES <files...> [LIBS <targets...>])
#
# Builds a VST 2.4 plug-in library: a shared library without the "lib" prefix
# whose only exports are VSTPluginMain and main (PluginEntry.cpp, compiled in
# here). The sources must define createEffectInstance (EffectFactory.h).
# - Linux: everything is hidden unless marked otherwise, the symbols of the
#   static libraries linked in stay hidden, and an undefined symbol fails the
#   link instead of the host's load.
# - mingw-w64: exports come from PluginEntry.def (main as an alias of
#   VSTPluginMain); the runtime is linked statically by the global link options.

function(zefra_add_vst_plugin target)
  cmake_parse_arguments(P "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT P_SOURCES)
    message(FATAL_ERROR "zefra_add_vst_plugin(${target}): SOURCES is required")
  endif()
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  if(NOT P_OUTPUT_NAME)
    set(P_OUTPUT_NAME ${target})
  endif()

  add_library(${target} SHARED ${P_SOURCES} ${dir}/PluginEntry.cpp)
  target_link_libraries(${target} PRIVATE zefra_vst ${P_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${P_OUTPUT_NAME}
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

  if(MINGW)
    target_sources(${target} PRIVATE ${dir}/PluginEntry.def)
  elseif(UNIX)
    target_link_options(${target} PRIVATE
      -Wl,--no-undefined -Wl,-z,defs -Wl,--exclude-libs,ALL)
  endif()
endfunction()
