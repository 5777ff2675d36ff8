# Compiler settings, and the precompiled headers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(SOCCER_ENGINE_FLAGS -O2 CACHE STRING "Optimisation of the engine and the bake tool")
set(SOCCER_GAME_FLAGS -O2 CACHE STRING "Optimisation of everything else")

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()
add_link_options(-Wl,--as-needed)

# No contraction: the same seed must give the same match on every processor.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 raises these falsely from inside std::string, std::optional and std::vector.
  add_compile_options(-fpch-preprocess -Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds
                      -Wno-stringop-overflow -Wno-stringop-overread)
else()
  # Without a time stamp the precompiled header can be cached.
  # The standard library of Debian 12 itself uses what Clang 19 calls deprecated.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp" -Wno-missing-designated-field-initializers
                      -Wno-deprecated-declarations)
endif()
add_compile_definitions(GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT _GLIBCXX_ASSERTIONS
                        SOCCER_VERSION="${PROJECT_VERSION}")
include_directories(src tools tests)

# Only system and library headers are precompiled, so no edit of ours invalidates them.
set(SOCCER_PCH_engine
    <algorithm> <array> <atomic> <charconv> <chrono> <cmath> <condition_variable> <coroutine>
    <deque> <filesystem> <functional> <map> <memory> <mutex> <numeric> <optional> <ranges> <set>
    <span> <string> <string_view> <thread> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(SOCCER_PCH_game ${SOCCER_PCH_engine}
    <google/protobuf/message.h> <google/protobuf/repeated_field.h>
    <google/protobuf/extension_set.h> <google/protobuf/generated_enum_reflection.h>
    <google/protobuf/generated_message_reflection.h> <google/protobuf/generated_message_util.h>
    <google/protobuf/unknown_field_set.h>)
set(SOCCER_PCH_tests ${SOCCER_PCH_game} <gtest/gtest.h> <gmock/gmock.h>)
set(SOCCER_FLAGS_engine ${SOCCER_ENGINE_FLAGS})
set(SOCCER_FLAGS_game ${SOCCER_GAME_FLAGS})
# The tests' own code only drives and checks: compiling it quickly matters more.
set(SOCCER_FLAGS_tests -O0 -g1)

# Gives `target` the flags and precompiled header of its kind: engine, game or tests.
function(soccer_configure target kind)
  if(NOT TARGET pch_${kind})
    file(CONFIGURE OUTPUT pch_${kind}.cpp CONTENT "")
    add_library(pch_${kind} OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/pch_${kind}.cpp)
    target_precompile_headers(pch_${kind} PRIVATE ${SOCCER_PCH_${kind}})
    target_compile_options(pch_${kind} PRIVATE ${SOCCER_FLAGS_${kind}})
    target_link_libraries(pch_${kind} PRIVATE libraries)
  endif()
  target_precompile_headers(${target} REUSE_FROM pch_${kind})
  target_compile_options(${target} PRIVATE ${SOCCER_FLAGS_${kind}})
  target_link_libraries(${target} PRIVATE libraries)
endfunction()
