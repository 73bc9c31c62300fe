# Every third-party library is found here, once, and exposed as a pd:: target.
find_package(Threads REQUIRED)

if(EMSCRIPTEN)
  # SDL2 is built from Debian's sources by tools/web/build-deps.sh, which also
  # links the header-only libraries into the same prefix: /usr/include itself cannot be on a web
  # include path, its glibc headers would shadow emscripten's libc.
  set(PD_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Prefix of the web build's SDL2")
  foreach(header SDL2/SDL.h nlohmann/json.hpp stb/stb_image.h)
    if(NOT EXISTS ${PD_WEB_DEPS}/include/${header})
      message(FATAL_ERROR "${PD_WEB_DEPS}/include/${header} is missing: run tools/web/build-deps.sh")
    endif()
  endforeach()
  add_library(pd_json INTERFACE)
  target_include_directories(pd_json SYSTEM INTERFACE ${PD_WEB_DEPS}/include)
  add_library(pd::json ALIAS pd_json)

  add_library(pd_stb INTERFACE)
  target_include_directories(pd_stb SYSTEM INTERFACE ${PD_WEB_DEPS}/include/stb)
  add_library(pd::stb ALIAS pd_stb)

  add_library(pd_sdl INTERFACE)
  target_include_directories(pd_sdl SYSTEM INTERFACE ${PD_WEB_DEPS}/include ${PD_WEB_DEPS}/include/SDL2)
  target_link_libraries(pd_sdl INTERFACE ${PD_WEB_DEPS}/lib/libSDL2.a)
  add_library(pd::sdl ALIAS pd_sdl)
else()
  # Header-only libraries.
  find_package(nlohmann_json 3.10 REQUIRED)
  add_library(pd_json INTERFACE)
  target_link_libraries(pd_json INTERFACE nlohmann_json::nlohmann_json)
  add_library(pd::json ALIAS pd_json)

  find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb REQUIRED)
  add_library(pd_stb INTERFACE)
  target_include_directories(pd_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
  add_library(pd::stb ALIAS pd_stb)

  find_package(SDL2 REQUIRED)
  add_library(pd_sdl INTERFACE)
  target_link_libraries(pd_sdl INTERFACE SDL2::SDL2)
  add_library(pd::sdl ALIAS pd_sdl)

  # Headers only: the program opens libcurl and libsecret when it first needs them, so neither
  # they nor the libraries they bring load at start.
  find_package(CURL REQUIRED)
  add_library(pd_curl_headers INTERFACE)
  target_include_directories(pd_curl_headers SYSTEM INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
  add_library(pd::curl_headers ALIAS pd_curl_headers)

  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
  add_library(pd_secret_headers INTERFACE)
  target_include_directories(pd_secret_headers SYSTEM INTERFACE ${LIBSECRET_INCLUDE_DIRS})
  target_compile_options(pd_secret_headers INTERFACE ${LIBSECRET_CFLAGS_OTHER})
  add_library(pd::secret_headers ALIAS pd_secret_headers)

  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  add_library(pd::httplib ALIAS PkgConfig::HTTPLIB)

  find_package(SQLite3 REQUIRED)
  add_library(pd::sqlite ALIAS SQLite::SQLite3)

  pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
  add_library(pd::pq ALIAS PkgConfig::LIBPQ)

  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
endif()
