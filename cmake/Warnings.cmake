# Project-wide compile flags; third-party headers are included as SYSTEM so they stay quiet.
add_library(pd_warnings INTERFACE)
target_compile_options(pd_warnings INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 reports std::string concatenation as overlapping memcpy at -O2 and above (a known
  # false positive of its -Wrestrict), which would break every optimised build under -Werror.
  target_compile_options(pd_warnings INTERFACE -Wno-restrict)
endif()
if(PD_WARNINGS_AS_ERRORS)
  target_compile_options(pd_warnings INTERFACE -Werror)
endif()
if(EMSCRIPTEN)
  # libc++ 14 only has <experimental/coroutine>. Its clang lowers a coroutine handing over to
  # another (an await_suspend returning a handle) to a guaranteed tail call, which WebAssembly
  # only has with the tail-call feature (every current browser engine ships it).
  # Other calls are never made tail calls: clang 14 pops the caller's frame before a tail call even
  # when an argument passed by value (a Color, a Vec2) was copied into that frame, so the callee reads
  # it from freed stack that its own calls overwrite.
  target_compile_options(pd_warnings INTERFACE -fcoroutines-ts -Wno-deprecated-experimental-coroutine -mtail-call
                         -fno-optimize-sibling-calls)
  target_link_options(pd_warnings INTERFACE -mtail-call)
endif()

if(PD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(PD_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzzers link its main. Clang 14 cannot emit
  # the function-type check of UBSan for a coroutine that has coverage counters.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

# pd_glob_library(NAME KIND DIR... [EXCLUDE regex]): a library from every .cpp below the folders,
# so adding a file never means editing a list.
function(pd_glob_library name kind)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A folder that holds no code yet still gives a library, so the targets above it link.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} ${kind} ${sources})
  target_link_libraries(${name} PRIVATE pd_warnings)
endfunction()
