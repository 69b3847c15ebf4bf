# The fuzz targets, defined once every library exists (Fuzz.cmake defers this file to the end).
foreach(target Archive Mail Records)
  string(TOLOWER ${target} name)
  add_executable(fuzz_server_${name} ${CMAKE_CURRENT_LIST_DIR}/Fuzz${target}.cpp)
  target_link_libraries(fuzz_server_${name} PRIVATE saffin_server)
  target_link_options(fuzz_server_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_server_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/server)
endforeach()
