# Makes the Wine prefix of a Windows build folder (once: creating one takes
# half a minute) and the links the tests cannot make from inside Wine.
#   cmake -DWINE=… -DWINESERVER=… -DPREFIX=… -DFIXTURES=… -P prepare_wine.cmake
set(wine_env env -u DISPLAY -u WAYLAND_DISPLAY WINEDEBUG=-all WINEPREFIX=${PREFIX}
             WINEDLLOVERRIDES=mscoree,mshtml=)

# Output through a file, never a pipe: wineserver and Wine's services go to
# the background holding what they were given, and waiting for a pipe to close
# would wait for them to end.
set(log "${PREFIX}.log")
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status INPUT_FILE /dev/null
                  OUTPUT_FILE "${log}" ERROR_FILE "${log}")
  if(NOT status EQUAL 0)
    file(READ "${log}" errors)
    message(FATAL_ERROR "${ARGN} failed (${status}): ${errors}")
  endif()
endfunction()
function(quiet)
  execute_process(COMMAND ${ARGN} INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
endfunction()

if(NOT EXISTS "${PREFIX}/.mirtel-ready")
  file(REMOVE_RECURSE "${PREFIX}")
  message(STATUS "Creating the Wine prefix ${PREFIX}")
  run(${wine_env} ${WINE} wineboot --init)
  # No display: windows are drawn by nobody, but they exist and take messages.
  run(${wine_env} ${WINE} reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f)
  # Restart the server so the setting holds from the next process on (-k
  # fails when the server has already gone).
  quiet(${wine_env} ${WINESERVER} -k)
  quiet(${wine_env} ${WINESERVER} -w)
  file(TOUCH "${PREFIX}/.mirtel-ready")
endif()

# Reparse points in place of auth.json. Wine shows a link to a folder as a
# reparse point (not a link to a file) and cannot make one itself.
file(REMOVE_RECURSE "${FIXTURES}")
foreach(case load save)
  file(MAKE_DIRECTORY "${FIXTURES}/${case}/target" "${FIXTURES}/${case}/work.mirtel.work")
  file(WRITE "${FIXTURES}/${case}/target/kept.txt" "the link's target")
  file(CREATE_LINK "${FIXTURES}/${case}/target" "${FIXTURES}/${case}/work.mirtel.work/auth.json"
       SYMBOLIC)
endforeach()

