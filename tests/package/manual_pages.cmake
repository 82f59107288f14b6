# Each manual page the build made is read by man without a warning, and whatis finds its name line.
# Called as cmake -DMANUAL_DIR=... -P manual_pages.cmake.
file(GLOB pages ${MANUAL_DIR}/*.1)
if(NOT pages)
  message(FATAL_ERROR "no manual pages in ${MANUAL_DIR}")
endif()
set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANWIDTH} 80)
foreach(page ${pages})
  get_filename_component(name ${page} NAME_WE)
  execute_process(COMMAND man --warnings -E UTF-8 -l ${page} RESULT_VARIABLE code OUTPUT_VARIABLE text
                  ERROR_VARIABLE warnings)
  if(NOT code EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man ${page}: exit ${code}\n${warnings}")
  endif()
  execute_process(COMMAND lexgrog ${page} OUTPUT_VARIABLE whatis RESULT_VARIABLE code)
  if(NOT code EQUAL 0 OR NOT whatis MATCHES ": \"${name} - [^\"]+\"")
    message(FATAL_ERROR "lexgrog ${page}: ${whatis}")
  endif()
  # The page is German and shows its umlauts: the converter's glyph escapes came through.
  if(NOT text MATCHES "ÜBERSICHT")
    message(FATAL_ERROR "${page} shows no ÜBERSICHT:\n${text}")
  endif()
endforeach()
