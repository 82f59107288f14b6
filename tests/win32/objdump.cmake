# objdump_of(PROGRAM OPTION VARIABLE): what `objdump OPTION PROGRAM` prints, in
# VARIABLE; fails the check when objdump cannot read the program.
function(objdump_of program option variable)
  execute_process(COMMAND ${OBJDUMP} ${option} ${program} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objdump could not read ${program}")
  endif()
  set(${variable} "${dump}" PARENT_SCOPE)
endfunction()
