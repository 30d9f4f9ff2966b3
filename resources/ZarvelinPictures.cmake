# zarvelin_embed_pictures(<target> <name>...)
# Compiles resources/<name>.svg into <target> as byte arrays, listed in the
# table EMBEDDED_PICTURES of embedded_pictures.h. Only the named pictures go in,
# so each program carries just its own.
set(ZARVELIN_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})

function(zarvelin_embed_pictures target)
  set(inputs)
  foreach(name ${ARGN})
    list(APPEND inputs ${ZARVELIN_RESOURCES_DIR}/${name}.svg)
  endforeach()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_pictures.cpp)
  # The list travels as one argument; "|" cannot occur in our file names.
  string(REPLACE ";" "|" joined "${inputs}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DINPUTS=${joined}"
            -P ${ZARVELIN_RESOURCES_DIR}/embed_svg.cmake
    DEPENDS ${inputs} ${ZARVELIN_RESOURCES_DIR}/embed_svg.cmake
    COMMENT "Embedding the pictures of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PUBLIC ${ZARVELIN_RESOURCES_DIR})
endfunction()
