# Layers the build enforces. Each layer compiles against its own include root: a folder in the
# build tree with links to just the source folders the layer may include. Engine code so cannot
# reach src/ or app/, the framework cannot reach the game, and only engine/platform sees the
# platform back ends. Above engine/platform, the headers of the platform libraries (SDL, curl,
# libsecret, emscripten) are shadowed by ones that stop the compile with an error.
set(PD_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

# pd_include_root(NAME [UNDER folder] FOLDERS source folder...): the root NAME, in which each
# source folder appears under its own name (below UNDER when given).
function(pd_include_root name)
  cmake_parse_arguments(ARG "" "UNDER" "FOLDERS" ${ARGN})
  set(root ${PD_INCLUDE_ROOTS}/${name})
  file(REMOVE_RECURSE ${root})  # removes the links only, never what they point to
  set(dir ${root})
  if(ARG_UNDER)
    set(dir ${root}/${ARG_UNDER})
  endif()
  file(MAKE_DIRECTORY ${dir})
  foreach(folder IN LISTS ARG_FOLDERS)
    get_filename_component(leaf ${folder} NAME)
    # A folder that does not exist yet gets its link too, so it is seen once it is made.
    file(CREATE_LINK ${folder} ${dir}/${leaf} SYMBOLIC)
  endforeach()
endfunction()

# The stand-in headers, one for every header name of the platform libraries.
set(PD_FORBIDDEN_HEADERS ${PD_INCLUDE_ROOTS}/forbidden)
function(pd_forbid_headers library)
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS ${PD_FORBIDDEN_HEADERS}/${header})
      file(WRITE ${PD_FORBIDDEN_HEADERS}/${header}
        "#error \"${header}: ${library} is included by engine/platform only; use the engine's own types\"\n")
    endif()
  endforeach()
endfunction()

# Names found in the folders (relative, with PATTERN like "curl/*.h"), plus the given ones.
function(pd_header_names out)
  cmake_parse_arguments(ARG "" "PATTERN" "DIRS;NAMES" ${ARGN})
  set(names ${ARG_NAMES})
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found RELATIVE ${dir} ${dir}/${ARG_PATTERN})
    list(APPEND names ${found})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

if(EMSCRIPTEN)
  set(sdl_dirs ${PD_WEB_DEPS}/include/SDL2)
  set(emscripten_dirs ${EMSCRIPTEN_SYSROOT}/include)
else()
  set(sdl_dirs ${SDL2_INCLUDE_DIR})
  set(emscripten_dirs)
endif()
pd_header_names(sdl DIRS ${sdl_dirs} PATTERN "SDL*.h" NAMES SDL.h)
list(TRANSFORM sdl PREPEND "SDL2/" OUTPUT_VARIABLE sdl2)
pd_forbid_headers(SDL ${sdl} ${sdl2})
pd_header_names(curl DIRS ${CURL_INCLUDE_DIRS} PATTERN "curl/*.h" NAMES curl/curl.h)
pd_forbid_headers(curl ${curl})
pd_header_names(libsecret DIRS ${LIBSECRET_INCLUDE_DIRS} PATTERN "libsecret/*.h" NAMES libsecret/secret.h)
pd_forbid_headers(libsecret ${libsecret})
pd_header_names(emscripten DIRS ${emscripten_dirs} PATTERN "emscripten/*.h"
  NAMES emscripten.h emscripten/emscripten.h emscripten/html5.h emscripten/fetch.h emscripten/val.h)
pd_forbid_headers(emscripten ${emscripten})

# pd_layer(TARGET ROOT): TARGET's code and its users include through ROOT; TARGET's own code
# sees no platform library header.
function(pd_layer target root)
  target_include_directories(${target} PUBLIC ${PD_INCLUDE_ROOTS}/${root})
  pd_no_platform_headers(${target})
endfunction()

function(pd_no_platform_headers target)
  target_include_directories(${target} BEFORE PRIVATE ${PD_FORBIDDEN_HEADERS})
endfunction()
