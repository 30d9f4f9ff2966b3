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

# zarvelin_predraw_pictures(<target> (<name> <width>x<height>)...)
# Draws resources/<name>.svg at the given size at build time with wx's own SVG
# renderer (tools/render_pictures) and compiles the pixels into <target> as the
# table PREDRAWN_PICTURES of predrawn_pictures.h: at that size the program
# shows the picture without drawing it.
function(zarvelin_predraw_pictures target)
  set(pairs ${ARGN})
  set(inputs)
  set(arguments)
  while(pairs)
    list(POP_FRONT pairs name size)
    if(NOT size MATCHES "^[0-9]+x[0-9]+$")
      message(FATAL_ERROR "zarvelin_predraw_pictures: ${name} needs a size such as 24x24, not '${size}'")
    endif()
    set(input ${ZARVELIN_RESOURCES_DIR}/${name}.svg)
    list(APPEND inputs ${input})
    list(APPEND arguments ${input} ${size})
  endwhile()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_predrawn_pictures.cpp)
  # The sanitizer builds instrument the tool too; what wx keeps until exit is
  # no reason to fail the build.
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:render_pictures> ${output} ${arguments}
    DEPENDS render_pictures ${inputs}
    COMMENT "Drawing the pictures of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PUBLIC ${ZARVELIN_RESOURCES_DIR})
endfunction()

# zarvelin_pictures(<target> (<name> <width>x<height>)...)
# Both of the above from one list: each picture is compiled in and drawn at
# its size, so PREDRAWN_PICTURES names every picture <target> carries, with
# the size it is designed for.
function(zarvelin_pictures target)
  set(pairs ${ARGN})
  set(names)
  while(pairs)
    list(POP_FRONT pairs name size)
    list(APPEND names ${name})
  endwhile()
  zarvelin_embed_pictures(${target} ${names})
  zarvelin_predraw_pictures(${target} ${ARGN})
endfunction()
