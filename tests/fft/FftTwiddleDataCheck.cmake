# Runs the twiddle generator and checks that its output is the committed data.
# -DGENERATOR=<executable> -DCOMMITTED=<fft/FftQuarterCosine.inc> -DOUTPUT=<scratch file>
execute_process(COMMAND ${GENERATOR} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "twiddle generator failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${COMMITTED} differs from the generator's output; regenerate it (see its header)")
endif()
