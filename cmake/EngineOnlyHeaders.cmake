# The headers of the libraries only the engine may use (ZELQ_ENGINE_PRIVATE_LIBS). Linking them
# PRIVATE hides the include folders they add, but most of them sit in the compiler's own folders
# (/usr/include), where any target finds them. So every layer above the engine compiles with a
# folder of headers of the same names, searched first, that stop the build and say what to use.
set(ZELQ_ENGINE_ONLY_HEADERS "${CMAKE_BINARY_DIR}/engine-only-headers")

set(engine_only_patterns
  SDL2/*.h                                                      # window, input, sound device, text
  png.h pngconf.h pnglibconf.h libpng/*.h libpng16/*.h zlib.h zconf.h   # PNG
  turbojpeg.h jpeglib.h jerror.h jmorecfg.h jconfig.h jpegint.h # JPEG
  vorbis/*.h ogg/*.h                                            # Ogg Vorbis
  pugixml.hpp pugiconfig.hpp                                    # XML
  curl/*.h                                                      # web requests
  zip.h zipconf.h                                               # content bundles
  openssl/*.h)                                                  # hashes, secure random bytes, Base64

set(engine_only_roots ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES} ${SDL2_INCLUDE_DIRS} ${CURL_INCLUDE_DIRS}
  ${OPENSSL_INCLUDE_DIR} ${PNG_INCLUDE_DIRS} ${TURBOJPEG_INCLUDE_DIRS} ${VORBISFILE_INCLUDE_DIRS} ${LIBZIP_INCLUDE_DIRS})
list(REMOVE_DUPLICATES engine_only_roots)

set(engine_only_names)
foreach(root ${engine_only_roots})
  foreach(pattern ${engine_only_patterns})
    file(GLOB found RELATIVE "${root}" "${root}/${pattern}")
    list(APPEND engine_only_names ${found})
    # SDL's own include folder is usually named on the command line, so <SDL.h> works as well.
    if(pattern STREQUAL "SDL2/*.h")
      file(GLOB short RELATIVE "${root}/SDL2" "${root}/SDL2/*.h")
      list(APPEND engine_only_names ${short})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES engine_only_names)

foreach(name ${engine_only_names})
  # Written only when changed, so a new configure does not touch them.
  file(CONFIGURE OUTPUT "${ZELQ_ENGINE_ONLY_HEADERS}/${name}" @ONLY CONTENT
    "#error \"<${name}> belongs to a system library that only the engine uses; call the engine's own functions (engine/) instead\"\n")
endforeach()

# Gives `target` the folder above: it then cannot include the engine's system libraries.
function(zelq_hide_engine_only_headers target)
  target_include_directories(${target} BEFORE PRIVATE "${ZELQ_ENGINE_ONLY_HEADERS}")
endfunction()
