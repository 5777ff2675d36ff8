# The record catalogue: proto/NAME.proto becomes "proto/NAME.pb.h".

find_program(PROTOC protoc REQUIRED)
set(generated ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${generated})
include_directories(SYSTEM ${generated})

file(GLOB protos CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} proto/*.proto)
set(record_files)
foreach(proto ${protos})
  string(REGEX REPLACE "\\.proto$" ".pb" stem ${generated}/${proto})
  add_custom_command(
    OUTPUT ${stem}.cc ${stem}.h
    COMMAND ${PROTOC} -I . --cpp_out=${generated} ${proto}
    DEPENDS ${proto}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Generating the records of ${proto}")
  list(APPEND record_files ${stem}.cc ${stem}.h)
endforeach()

add_custom_target(record_sources DEPENDS ${record_files})
add_library(records OBJECT EXCLUDE_FROM_ALL ${record_files})
soccer_configure(records game)
target_compile_options(records PRIVATE -w)
add_dependencies(records record_sources)
