# make install's tree: everything an installation needs under PREFIX, inside DESTDIR.
# Called as cmake -DBUILD_DIR=... -DWORK_DIR=... -DWITH_VIEWER=ON|OFF -P installed_tree.cmake.
file(REMOVE_RECURSE ${WORK_DIR})
set(ENV{DESTDIR} ${WORK_DIR}/dest)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /opt/quarnel RESULT_VARIABLE code
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install: ${err}")
endif()
set(root ${WORK_DIR}/dest/opt/quarnel)
set(expected bin/quarnel-listing share/man/man1/quarnel-listing.1 share/bash-completion/completions/quarnel-listing)
if(WITH_VIEWER)
  list(APPEND expected bin/quarnel share/man/man1/quarnel.1 share/applications/quarnel.desktop
       share/metainfo/de.quarnel.quarnel.metainfo.xml share/mime/packages/quarnel.xml
       share/icons/hicolor/scalable/apps/quarnel.svg share/icons/hicolor/16x16/apps/quarnel.png
       share/icons/hicolor/22x22/apps/quarnel.png share/icons/hicolor/24x24/apps/quarnel.png
       share/icons/hicolor/32x32/apps/quarnel.png share/icons/hicolor/48x48/apps/quarnel.png
       share/icons/hicolor/64x64/apps/quarnel.png share/icons/hicolor/128x128/apps/quarnel.png
       share/icons/hicolor/256x256/apps/quarnel.png)
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed under PREFIX:\n  ${installed}\nexpected:\n  ${expected}")
endif()
# Nothing lands outside PREFIX inside DESTDIR.
file(GLOB_RECURSE everything LIST_DIRECTORIES false RELATIVE ${WORK_DIR}/dest ${WORK_DIR}/dest/*)
list(LENGTH everything all)
list(LENGTH installed under)
if(NOT all EQUAL under)
  message(FATAL_ERROR "files outside PREFIX: ${everything}")
endif()
