# quarnel --help, --version and a bad option, run where there is no display:
# each is answered on the terminal before Qt would ask for one.
# Called as cmake -DQUARNEL=path -P command_line.cmake.
set(ENV{QT_QPA_PLATFORM} "xcb")
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

function(expect_run args expected_code expected_out expected_err)
  execute_process(COMMAND ${QUARNEL} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 20)
  if(NOT code STREQUAL "${expected_code}")
    message(FATAL_ERROR "quarnel ${args}: exit ${code}, expected ${expected_code}\nstdout: ${out}\nstderr: ${err}")
  endif()
  if(NOT out MATCHES "${expected_out}")
    message(FATAL_ERROR "quarnel ${args}: stdout does not match '${expected_out}':\n${out}")
  endif()
  if(NOT err MATCHES "${expected_err}")
    message(FATAL_ERROR "quarnel ${args}: stderr does not match '${expected_err}':\n${err}")
  endif()
endfunction()

expect_run("--help" 0 "^Aufruf: quarnel \\[OPTIONEN\\] \\[DATEI\\]\n.*Rückgabe: 0 beendet, 1 keine grafische Anzeige" "^$")
expect_run("-h" 0 "^Aufruf: quarnel " "^$")
expect_run("--version" 0 "^quarnel \\(Quarnel Vers\\. 1\\.4c\\)\n$" "^$")
expect_run("--bunt" 2 "^$" "^quarnel: unbekannte Option '--bunt'\nAufruf: quarnel ")
expect_run("A.BIN;B.BIN" 2 "^$" "^quarnel: nur eine Datei erlaubt\n")
# A file to show but no display to show it on: the viewer says so in German, without Qt's abort.
expect_run("SPIEL.BIN" 1 "^$" "^quarnel: keine grafische Anzeige erreichbar \\(DISPLAY oder WAYLAND_DISPLAY\\)\\.\nOhne Anzeige gibt \"quarnel-listing DATEI\" das Listing im Terminal aus\\.\n$")
expect_run("" 1 "^$" "^quarnel: keine grafische Anzeige")
