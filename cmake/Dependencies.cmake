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

set(ZELQ_ENGINE_LIBS
  SDL2::SDL2 PkgConfig::SDL2_TTF PNG::PNG PkgConfig::TURBOJPEG PkgConfig::VORBISFILE
  nlohmann_json::nlohmann_json pugixml::pugixml CURL::libcurl PkgConfig::LIBZIP
  OpenSSL::Crypto fmt::fmt Threads::Threads)
