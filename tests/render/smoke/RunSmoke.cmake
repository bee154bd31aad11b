# Runs render_smoke under Xvfb, then checks the screenshot's pixels.
# EXTRA: more options for render_smoke (--gles).
file(REMOVE ${SHOT})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${SMOKE} ${EXTRA} --scene ${SCENE} --frames 8 --screenshot 6:${SHOT}
  RESULT_VARIABLE run_result)
if(NOT run_result EQUAL 0)
  message(FATAL_ERROR "render_smoke failed (${run_result})")
endif()
if(NOT EXISTS ${SHOT})
  message(FATAL_ERROR "render_smoke wrote no screenshot at ${SHOT}")
endif()
# Box centre, floor in front of the box, the label's panel, the button's fill.
execute_process(
  COMMAND ${CHECK} ${SHOT} red:640,380 grey:300,640 light:20,20,480,84 color:1220,640,46,168,77
  RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "screenshot ${SHOT} fails its pixel checks")
endif()
message(STATUS "screenshot: ${SHOT}")
