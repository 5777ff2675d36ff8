# Bakes assets/ into share/arcade-soccer, beside the programs' folder.

set(SOCCER_RESOURCES ${CMAKE_BINARY_DIR}/share/arcade-soccer)
file(GLOB_RECURSE assets CONFIGURE_DEPENDS assets/*)
# Changes when an asset is removed, which no remaining file's date would show.
string(MD5 asset_list "${assets}")
file(CONFIGURE OUTPUT asset_list.txt CONTENT "${asset_list}")

add_custom_command(
  OUTPUT resources.stamp
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:soccer-bake> --project ${CMAKE_SOURCE_DIR} --out ${SOCCER_RESOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch resources.stamp
  DEPENDS soccer-bake ${assets} ${CMAKE_BINARY_DIR}/asset_list.txt
  COMMENT "Baking the assets")
add_custom_target(resources DEPENDS resources.stamp)
