# pd_web_executable(TARGET [SHELL page.html] [PRELOAD dir@mount ...]): links TARGET as a web page
# (.html + .js + .wasm) around the shell page (web/shell.html unless given), with the given folders
# packed into its virtual file system.
include_guard(GLOBAL)

function(pd_web_executable target)
  cmake_parse_arguments(ARG "" "SHELL" "PRELOAD" ${ARGN})
  if(NOT ARG_SHELL)
    set(ARG_SHELL "${CMAKE_SOURCE_DIR}/web/shell.html")
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "--shell-file=${ARG_SHELL}"
    # Debian's minifier needs a module it cannot find by itself.
    "-sMINIFY_HTML=0"
    "-sALLOW_MEMORY_GROWTH=1"
    # Our own libSDL2.a misses what emscripten's port would have asked the linker to keep; read
    # from a file because the names start with '$', which no shell quoting survives here.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/default-library-funcs.json"
    # The page bridge calls into the game.
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap"
    # The persistent data folder lives in the browser's storage.
    "-lidbfs.js")
  foreach(preload IN LISTS ARG_PRELOAD)
    string(REGEX REPLACE "@.*" "" preload_dir "${preload}")
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${preload}")
    # Relink when the packed files change.
    file(GLOB_RECURSE preload_files CONFIGURE_DEPENDS "${preload_dir}/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${preload_files})
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${ARG_SHELL}")
endfunction()
