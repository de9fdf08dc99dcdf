# zelq_library(name DIR folder DEPS targets... [PRIVATE_DEPS targets...] [SYSTEM_LIBRARIES])
# One static library per source folder. Its headers are exposed through a staging folder that holds
# only a link to the folder itself, so `#include "shell/X.h"` fails to compile in a target that may
# not use the shell. PRIVATE_DEPS are linked but not shown to dependants. Only a library marked
# SYSTEM_LIBRARIES (the engine) may include the headers of the engine's system libraries.
set(ZELQ_STAGE "${CMAKE_BINARY_DIR}/include-stage")

set(ZELQ_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(ZELQ_WERROR)
  list(APPEND ZELQ_WARNINGS -Werror)
endif()

# GCC's "undefined" leaves out float-to-integer overflow; it is named so the tests see that class too.
if(ZELQ_FUZZ)
  # Libraries carry the fuzzer's coverage hooks; the fuzz programs link libFuzzer itself.
  set(ZELQ_SANITIZER_FLAGS -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-omit-frame-pointer
      -fno-sanitize-recover=all)
elseif(ZELQ_SANITIZE_THREAD)
  set(ZELQ_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
else()
  set(ZELQ_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined,float-cast-overflow)
endif()

function(zelq_apply_flags target)
  target_compile_options(${target} PRIVATE ${ZELQ_WARNINGS})
  if(ZELQ_SANITIZE OR ZELQ_SANITIZE_THREAD OR ZELQ_FUZZ)
    target_compile_options(${target} PRIVATE ${ZELQ_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${ZELQ_SANITIZER_FLAGS})
  endif()
endfunction()

function(zelq_library name)
  cmake_parse_arguments(ARG "SYSTEM_LIBRARIES" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(src_dir "${CMAKE_SOURCE_DIR}/${ARG_DIR}")
  file(MAKE_DIRECTORY "${ZELQ_STAGE}/${name}")
  file(CREATE_LINK "${src_dir}" "${ZELQ_STAGE}/${name}/${ARG_DIR}" SYMBOLIC)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${src_dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${ZELQ_STAGE}/${name}")
    zelq_apply_flags(${name})
  else()
    # No code yet: an interface target so that dependants still link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${ZELQ_STAGE}/${name}")
  endif()
  set(deps_public)
  foreach(dep ${ARG_DEPS})
    list(APPEND deps_public ${dep})
  endforeach()
  if(sources)
    target_link_libraries(${name} PUBLIC ${deps_public} PRIVATE ${ARG_PRIVATE_DEPS})
    if(NOT ARG_SYSTEM_LIBRARIES)
      zelq_hide_engine_only_headers(${name})
    endif()
  else()
    target_link_libraries(${name} INTERFACE ${deps_public})
  endif()
  add_library(zelq::${name} ALIAS ${name})
endfunction()
