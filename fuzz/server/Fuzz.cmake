# libFuzzer targets for the exchange kit's checks of mailed uploads: clang only, in a build dir of
# their own (scripts/fuzz-server.sh), never part of the normal build.
option(SAFFIN_FUZZ "Build the libFuzzer targets with clang and sanitizers" OFF)
if(SAFFIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SAFFIN_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every library the targets link is instrumented, so the fuzzer sees the checks' branches.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  cmake_language(DEFER CALL include ${CMAKE_SOURCE_DIR}/fuzz/server/targets.cmake)
endif()
