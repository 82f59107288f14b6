# The viewer's place on the desktop: the .desktop entry passes
# desktop-file-validate without a remark and opens the MIME type it installs;
# the PNG icons have their sizes; the MIME type recognises a z80 file by its
# name and by its header bytes.
# Called as cmake -DSOURCE_DIR=... -DICON_DIR=... -DICON_SIZES=16;22;... -DWORK_DIR=... -P desktop_integration.cmake.
set(desktop ${SOURCE_DIR}/res/qt/quarnel.desktop)
execute_process(COMMAND desktop-file-validate ${desktop} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: exit ${code}\n${out}${err}")
endif()
file(READ ${desktop} entry)
string(FIND "${entry}" "\nMimeType=application/x-ac1-z80;" at)
if(at LESS 0)
  message(FATAL_ERROR "the desktop entry does not open application/x-ac1-z80 first:\n${entry}")
endif()

# A PNG's width and height stand big-endian at bytes 16 to 23.
foreach(size ${ICON_SIZES})
  set(png ${ICON_DIR}/${size}x${size}/apps/quarnel.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "no icon ${png}")
  endif()
  file(READ ${png} signature LIMIT 8 HEX)
  file(READ ${png} dimensions OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${expected}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  math(EXPR pad "8 - ${length}")
  string(REPEAT "0" ${pad} zeros)
  string(TOLOWER "${zeros}${digits}" one)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL "${one}${one}")
    message(FATAL_ERROR "${png}: signature ${signature}, size ${dimensions}, expected ${one}${one}")
  endif()
endforeach()

# The MIME type as a file manager sees it once installed: through the shared MIME database.
set(data ${WORK_DIR}/share)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${data}/mime/packages)
file(COPY_FILE ${SOURCE_DIR}/res/qt/quarnel-mime.xml ${data}/mime/packages/quarnel.xml)
execute_process(COMMAND update-mime-database ${data}/mime RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "update-mime-database: ${err}")
endif()
file(COPY_FILE ${SOURCE_DIR}/samples/PIEP.Z80 ${WORK_DIR}/piep.bin)          # by the header bytes alone
file(WRITE ${WORK_DIR}/leer.z80 "0123456789ABCDEFGHIJ")                       # by the name alone
file(COPY_FILE ${SOURCE_DIR}/samples/QUADRAT.BIN ${WORK_DIR}/quadrat.bin)    # neither
set(ENV{XDG_DATA_HOME} ${data})
set(ENV{XDG_DATA_DIRS} "${data}:/usr/share")
foreach(case "piep.bin;application/x-ac1-z80" "leer.z80;application/x-ac1-z80" "quadrat.bin;")
  list(GET case 0 name)
  list(LENGTH case fields)
  set(expected "")
  if(fields GREATER 1)
    list(GET case 1 expected)
  endif()
  execute_process(COMMAND gio info -a standard::content-type ${WORK_DIR}/${name} OUTPUT_VARIABLE info
                  RESULT_VARIABLE code)
  string(REGEX MATCH "content-type: ([^\n]*)" found "${info}")
  set(type "${CMAKE_MATCH_1}")
  if(NOT code EQUAL 0 OR (expected AND NOT type STREQUAL expected) OR (NOT expected AND type STREQUAL
                                                                           "application/x-ac1-z80"))
    message(FATAL_ERROR "${name}: type '${type}', expected '${expected}'")
  endif()
endforeach()
