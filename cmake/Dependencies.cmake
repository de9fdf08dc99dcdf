# System libraries, all from Debian's packages.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
find_package(PNG REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(OpenSSL REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)

# Only the engine uses these: window, sound device, image and sound files, XML, network, archives,
# hashes. Every layer above reaches them through the engine's own functions, and cannot include
# their headers (cmake/EngineOnlyHeaders.cmake).
set(ZELQ_ENGINE_PRIVATE_LIBS
  SDL2::SDL2 PkgConfig::SDL2_TTF PNG::PNG PkgConfig::TURBOJPEG PkgConfig::VORBISFILE
  pugixml::pugixml CURL::libcurl PkgConfig::LIBZIP OpenSSL::Crypto)
# Plain value libraries that every layer uses as vocabulary, and the engine's own headers show:
# JSON documents (settings, stand-in records) and text formatting (the standard library here has no
# std::format). They hold no platform state and stand in for nothing, so a wrapper would only copy them.
set(ZELQ_ENGINE_PUBLIC_LIBS nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)
