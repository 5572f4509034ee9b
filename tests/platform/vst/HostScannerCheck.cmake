# Runs a real host's VST 2.4 scanner on a plug-in library and checks what it
# recorded in its cache file (an XML line per plug-in), in a home and cache
# folder of its own below WORK_DIR so that nothing outside the build changes.
#
# cmake -DSCANNER=<exe> -DSCANNER_LIBS=<dir> -DPLUGIN=<lib> -DWORK_DIR=<dir>
#       -DEXPECT_NAME=<text> -DEXPECT_ID=<decimal> -DEXPECT_INPUTS=<n>
#       -DEXPECT_OUTPUTS=<n> [-DEXPECT_MORE=<key=value;...>]
#       -P HostScannerCheck.cmake

foreach(v SCANNER SCANNER_LIBS PLUGIN WORK_DIR EXPECT_NAME EXPECT_ID EXPECT_INPUTS EXPECT_OUTPUTS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "HostScannerCheck: ${v} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home ${WORK_DIR}/cache ${WORK_DIR}/config)

set(environment
  HOME=${WORK_DIR}/home
  XDG_CACHE_HOME=${WORK_DIR}/cache
  XDG_CONFIG_HOME=${WORK_DIR}/config
  LD_LIBRARY_PATH=${SCANNER_LIBS})

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${environment} ${SCANNER} --force ${PLUGIN}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scanner failed (${result}):\n${output}")
endif()

file(GLOB_RECURSE caches ${WORK_DIR}/cache/*.v2i)
list(LENGTH caches count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one cache file, found ${count}:\n${output}")
endif()
file(READ ${caches} cache)
message(STATUS "scanner cache ${caches}:\n${cache}")

string(REGEX MATCH "<VST2Info [^>]*>" info "${cache}")
if(NOT info)
  message(FATAL_ERROR "the scanner recorded no plug-in:\n${cache}\n${output}")
endif()
foreach(pair
    "name=${EXPECT_NAME}" "id=${EXPECT_ID}"
    "n_inputs=${EXPECT_INPUTS}" "n_outputs=${EXPECT_OUTPUTS}" ${EXPECT_MORE})
  string(FIND "${pair}" "=" eq)
  string(SUBSTRING "${pair}" 0 ${eq} key)
  math(EXPR start "${eq} + 1")
  string(SUBSTRING "${pair}" ${start} -1 expected)
  if(NOT info MATCHES " ${key}=\"([^\"]*)\"")
    message(FATAL_ERROR "no ${key} in ${info}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL expected)
    message(FATAL_ERROR "${key}: expected \"${expected}\", scanner recorded \"${CMAKE_MATCH_1}\"")
  endif()
endforeach()
