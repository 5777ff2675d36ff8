# The system's libraries. Programs link with --as-needed, so each loads only what it calls.

find_package(PkgConfig REQUIRED)

pkg_check_modules(GAME_LIBS REQUIRED IMPORTED_TARGET
  sdl2 libpng SDL2_mixer epoxy bullet freetype2 harfbuzz tinygltf pugixml protobuf libzip zlib
  libssl libcrypto libcurl libenet libsecret-1 sqlite3 libsodium imgui fmt)
add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::GAME_LIBS)

# Without their compile flags, which would make the precompiled header unusable.
pkg_check_modules(BAKE_LIBS REQUIRED librsvg-2.0 fluidsynth espeak-ng vorbisenc vorbis ogg)
add_library(bake_libraries INTERFACE)
target_include_directories(bake_libraries SYSTEM INTERFACE ${BAKE_LIBS_INCLUDE_DIRS})
target_link_libraries(bake_libraries INTERFACE ${BAKE_LIBS_LINK_LIBRARIES}
  flite_cmu_us_rms flite_cmu_us_awb flite_cmu_us_slt flite_usenglish flite_cmulex flite)
