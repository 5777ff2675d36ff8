# One test program for each folder of tests/, linked with no more layers than it needs.

enable_testing()
include(GoogleTest)
pkg_check_modules(TEST_LIBS REQUIRED gtest gmock benchmark vorbisfile)
# The tests' HTTP client. Its flags go to every target, as the precompiled headers need one set.
pkg_check_modules(HTTP_CLIENT REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(libraries INTERFACE PkgConfig::HTTP_CLIENT)

# An archive, so that a program takes only the support code that it uses.
soccer_glob(support_sources tests/support)
add_library(test_support STATIC EXCLUDE_FROM_ALL ${support_sources})
soccer_configure(test_support tests)
add_dependencies(test_support record_sources)
target_link_libraries(test_support INTERFACE sim ${TEST_LIBS_LINK_LIBRARIES})

function(soccer_tests layer)
  foreach(folder ${ARGN})
    soccer_glob(sources tests/${folder})
    if(sources)
      string(REPLACE "/" "_" name ${folder}_tests)
      soccer_program(${name} LAYER ${layer} PCH tests BAKED SOURCES ${sources})
      target_link_libraries(${name} PRIVATE test_support)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                           PROPERTIES TIMEOUT 900 LABELS ${name})
    endif()
  endforeach()
endfunction()

soccer_tests(ENGINE engine)
soccer_tests(DATA net/protobuf foundation gamedata)
soccer_tests(TOOLKIT ui/toolkit)
soccer_tests(SERVER server)
soccer_tests(SIMULATION match ball actors actionstates ai)
soccer_tests(GAME net/backends net/rawsocket net/servercalls ui/match ui/shell ui/lobby
             ui/competitions ui/team ui/shop devscenes app game fuzz)

# These read the project's own files.
set_property(SOURCE tests/gamedata/languages_test.cpp tests/fuzz/corpus_test.cpp
             PROPERTY COMPILE_DEFINITIONS SOCCER_PROJECT="${CMAKE_SOURCE_DIR}")
add_dependencies(server_tests soccer-server)
# After the programs' own lists, which it changes.
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_SOURCE_DIR}/cmake/tests_alone.cmake)
add_dependencies(game_tests soccer-server)

soccer_glob(bench_sources bench)
list(FILTER bench_sources EXCLUDE REGEX "^bench/preload/")
soccer_program(soccer-bench LAYER GAME PCH tests BAKED SOURCES ${bench_sources})
target_link_libraries(soccer-bench PRIVATE benchmark_main test_support)
# Loaded into the real game by the start-up bench, to tell when its first picture is shown.
add_library(first-picture MODULE EXCLUDE_FROM_ALL bench/preload/first_picture.cpp)
set_target_properties(first-picture PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY
                                                         ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
target_link_libraries(first-picture PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(soccer-bench soccer first-picture)

# The libFuzzer driver, in the fuzz preset only: every object there carries coverage.
if(SOCCER_FUZZ)
  soccer_program(soccer-fuzz LAYER GAME PCH tests BAKED
                 SOURCES tools/fuzz/fuzz_main.cpp tests/fuzz/targets.cpp)
  target_link_libraries(soccer-fuzz PRIVATE test_support)
  target_link_options(soccer-fuzz PRIVATE -fsanitize=fuzzer)
endif()
