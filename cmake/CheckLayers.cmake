# Checks that the layers hold: for each case, a one-line file with one include is compiled with the
# flags of a real file of that layer (from compile_commands.json). "ok" must compile; "refused" must
# fail because the header cannot be found or is a platform library's stand-in. Each refused quote
# include names the real file it would reach, which must exist, so a case cannot pass by a typo.
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -P CheckLayers.cmake
# Where each layer's files are.
cmake_policy(VERSION 3.25)
set(layers engine framework game app)
set(files_engine "^engine/[a-z]+/")
set(files_framework "^src/(core|network|options|framing|input)/")
set(files_game "^src/(game|scenes|examples)/")
set(files_app "^app/")
set(cases
  "engine|\"engine/core/GameObject.h\"||ok"
  "engine|\"core/Tamble.h\"|src/core/Tamble.h|refused"
  "engine|\"src/core/Tamble.h\"|src/core/Tamble.h|refused"
  "engine|\"scenes/HomeScene.h\"|src/scenes/HomeScene.h|refused"
  "engine|\"app/Program.h\"|app/Program.h|refused"
  "engine|\"engine/platform/headless/TestHost.h\"|engine/platform/headless/TestHost.h|refused"
  "engine|<SDL.h>||refused"
  "engine|<curl/curl.h>||refused"
  "framework|\"network/RestAPI.h\"||ok"
  "framework|\"scenes/HomeScene.h\"|src/scenes/HomeScene.h|refused"
  "framework|\"engine/platform/headless/TestHost.h\"|engine/platform/headless/TestHost.h|refused"
  "framework|<libsecret/secret.h>||refused"
  "game|\"game/progress/GameData.h\"||ok"
  "game|<SDL2/SDL.h>||refused"
  "game|<emscripten.h>||refused"
  "app|\"engine/platform/PlatformServices.h\"||ok"
  "app|<SDL2/SDL_events.h>||refused")

file(READ ${BUILD_DIR}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(work ${BUILD_DIR}/layer-check)
file(MAKE_DIRECTORY ${work})
set(failures 0)

# The compile command of the first file of each layer, as a list, with the source and outputs left out.
foreach(layer IN LISTS layers)
  set(pattern "${files_${layer}}")
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    if(relative MATCHES "${pattern}" AND NOT relative MATCHES "^engine/platform/")
      string(JSON command GET "${commands}" ${i} command)
      separate_arguments(arguments UNIX_COMMAND "${command}")
      set(kept)
      set(skip_next FALSE)
      foreach(argument IN LISTS arguments)
        if(skip_next)
          set(skip_next FALSE)
        elseif(argument MATCHES "^-(o|MT|MF)$")
          set(skip_next TRUE)
        elseif(NOT argument MATCHES "^(-c|-MD|ccache)$" AND NOT argument STREQUAL file)
          list(APPEND kept "${argument}")
        endif()
      endforeach()
      set(command_${layer} "${kept}")
      break()
    endif()
  endforeach()
  if(NOT DEFINED command_${layer})
    message(SEND_ERROR "no compiled file of the ${layer} layer in compile_commands.json")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 layer)
  list(GET case 1 header)
  list(GET case 2 real)
  list(GET case 3 expected)
  math(EXPR index "${index} + 1")
  if(real AND NOT EXISTS ${SOURCE_DIR}/${real})
    message(SEND_ERROR "${layer} ${header}: ${real} does not exist, so the case proves nothing")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  set(probe ${work}/probe${index}.cpp)
  file(WRITE ${probe} "#include ${header}\n")
  execute_process(COMMAND ${command_${layer}} -fsyntax-only ${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "ok")
    set(held FALSE)
    if(result EQUAL 0)
      set(held TRUE)
    endif()
  else()
    set(held FALSE)
    if(NOT result EQUAL 0 AND output MATCHES "No such file or directory|is included by engine/platform only")
      set(held TRUE)
    endif()
  endif()
  if(held)
    message(STATUS "${layer} includes ${header}: ${expected}")
  else()
    message(SEND_ERROR "${layer} includes ${header}: expected ${expected}\n${output}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} layer rule(s) do not hold")
endif()
