# A mouse press through the window's event pump reaches the widgets.
file(REMOVE ${SHOT})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" bash ${CLICK} ${SMOKE} ${SCENE} ${SHOT}
                RESULT_VARIABLE run_result)
if(NOT run_result EQUAL 0 OR NOT EXISTS ${SHOT})
  message(FATAL_ERROR "render_smoke with a held mouse button failed (${run_result})")
endif()
# The Play button's fill, darker than its normal 46,168,77.
execute_process(COMMAND ${CHECK} ${SHOT} max:1220,640,60,150,70 RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "the held button does not look pressed in ${SHOT}")
endif()
