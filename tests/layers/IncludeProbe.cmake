# Compiles one-line sources with a target's include folders, as its own sources are compiled, and
# checks which headers it reaches. Run by ctest:
#   cmake -DCOMPILER=c++ -DINCLUDES="a|b" -DIMPLICIT="c|d" -DWORK=dir -DREACHES="h|..." -DBLOCKED="h|..." -P IncludeProbe.cmake
# REACHES must compile; BLOCKED must fail, and fail on the engine-only fence rather than on a
# missing header.
cmake_minimum_required(VERSION 3.25)
foreach(var INCLUDES IMPLICIT REACHES BLOCKED)
  string(REPLACE "|" ";" ${var} "${${var}}")
endforeach()

# Preprocessing is enough: it finds the headers, and the fence stops it with #error.
set(flags -std=c++20 -E -o "${WORK}/probe.i")
foreach(dir ${INCLUDES})
  if(NOT dir IN_LIST IMPLICIT)
    list(APPEND flags "-I${dir}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${WORK}")
set(failures "")
function(probe header expect)
  string(MAKE_C_IDENTIFIER "${header}" stem)
  set(source "${WORK}/${stem}.cpp")
  file(WRITE "${source}" "#include <${header}>\n")
  execute_process(COMMAND "${COMPILER}" ${flags} "${source}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "reaches" AND NOT rc EQUAL 0)
    set(failures "${failures}\n<${header}> does not compile here:\n${out}" PARENT_SCOPE)
  elseif(expect STREQUAL "blocked")
    if(rc EQUAL 0)
      set(failures "${failures}\n<${header}> compiles here, and should not" PARENT_SCOPE)
    elseif(NOT out MATCHES "only the engine uses")
      set(failures "${failures}\n<${header}> fails for another reason:\n${out}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

foreach(header ${REACHES})
  probe("${header}" reaches)
endforeach()
foreach(header ${BLOCKED})
  probe("${header}" blocked)
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "reaches: ${REACHES}; blocked: ${BLOCKED}")
