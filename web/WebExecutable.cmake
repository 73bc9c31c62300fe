# pd_web_executable(TARGET [SHELL page.html | PUBLISH] [PRELOAD dir@mount ...]): links TARGET as a
# web page (.html + .js + .wasm) around the shell page (web/shell.html unless given), with the given
# folders packed into its virtual file system. PUBLISH links only the .js, .wasm and .data, and lays
# out the game's own page folder around them (web/page/publish.mjs).
include_guard(GLOBAL)

function(pd_web_executable target)
  cmake_parse_arguments(ARG "PUBLISH" "SHELL" "PRELOAD" ${ARGN})
  find_program(PD_NODE node REQUIRED)
  if(ARG_PUBLISH)
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
    # The linker's own wasm-opt pass leaves a few more kilobytes that one more pass takes out.
    find_program(PD_WASM_OPT wasm-opt REQUIRED)
    # The program's JS minified whole, by the npm compiler the SDK expects (tools/web/build-deps.sh
    # installs it); the externs keep the names the page, the host page and the tests share with it.
    find_program(PD_CLOSURE_COMPILER google-closure-compiler
      HINTS "${CMAKE_SOURCE_DIR}/tools/web/node_modules/.bin" NO_DEFAULT_PATH REQUIRED)
    set(externs "${CMAKE_SOURCE_DIR}/web/page-externs.js")
    set_target_properties(${target} PROPERTIES
      CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;EM_CLOSURE_COMPILER=${PD_CLOSURE_COMPILER}")
    target_link_options(${target} PRIVATE "--closure=1" "--closure-args=--externs=${externs}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${externs}")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND "${PD_WASM_OPT}" -Oz --detect-features --enable-tail-call
              "$<TARGET_FILE_DIR:${target}>/${target}.wasm" -o "$<TARGET_FILE_DIR:${target}>/${target}.wasm"
      VERBATIM)
    file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/page/*" "${CMAKE_SOURCE_DIR}/web/page/icons/*")
    # A page change republishes without linking again.
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.published")
    add_custom_command(OUTPUT "${stamp}"
      COMMAND "${PD_NODE}" "${CMAKE_SOURCE_DIR}/web/page/publish.mjs" "$<TARGET_FILE_DIR:${target}>" "${target}"
      COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
      DEPENDS ${target} ${page_files}
      VERBATIM)
    add_custom_target(${target}-page ALL DEPENDS "${stamp}")
  else()
    if(NOT ARG_SHELL)
      set(ARG_SHELL "${CMAKE_SOURCE_DIR}/web/shell.html")
    endif()
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    target_link_options(${target} PRIVATE
      "--shell-file=${ARG_SHELL}"
      # Debian's minifier needs a module it cannot find by itself.
      "-sMINIFY_HTML=0")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${ARG_SHELL}")
    # The smoke page's test calls into it by name.
    target_link_options(${target} PRIVATE "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap")
  endif()
  target_link_options(${target} PRIVATE
    "-sALLOW_MEMORY_GROWTH=1"
    # Our own libSDL2.a misses what emscripten's port would have asked the linker to keep; read
    # from a file because the names start with '$', which no shell quoting survives here.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/default-library-funcs.json"
    # Only ever run by a page: no loader code for node, workers or shells in the download.
    "-sENVIRONMENT=web"
    # The persistent data folder lives in the browser's storage.
    "-lidbfs.js")
  foreach(preload IN LISTS ARG_PRELOAD)
    string(REGEX REPLACE "@.*" "" preload_dir "${preload}")
    string(REGEX REPLACE "^.*@" "" preload_mount "${preload}")
    # File by file in the order web/pack-order.mjs gives, which gzips better than a folder's files
    # in whatever order the disk lists them (and is the same on every machine).
    execute_process(COMMAND "${PD_NODE}" "${CMAKE_SOURCE_DIR}/web/pack-order.mjs" "${preload_dir}"
      OUTPUT_VARIABLE packed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" packed "${packed}")
    foreach(file IN LISTS packed)
      target_link_options(${target} PRIVATE "SHELL:--preload-file ${preload_dir}/${file}@${preload_mount}/${file}")
    endforeach()
    # Relink when the packed files change.
    file(GLOB_RECURSE preload_files CONFIGURE_DEPENDS "${preload_dir}/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${preload_files})
  endforeach()
endfunction()
