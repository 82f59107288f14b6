# quarnel_layer(NAME DEPENDS...): a static library of every .cpp in the
# current folder, with src/ as include root and our warnings.
function(quarnel_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE quarnel_warnings)
endfunction()
