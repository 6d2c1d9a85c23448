# glyphmason_add_toolbar(TARGET name
#                        (WORKSPACE icons.jex | PICTURES a.png b.svg ...)
#                        OUTPUT tb.png
#                        [SIZES 16 24 32x24 ...] [DISABLED] [HOT]
#                        [MANIFEST tb.json] [HEADER tb.h] [RC tb.rc]
#                        [OPTIONS --bpp 32 --columns 8 ...] [ALL])
#
# Adds the target `name`, which exports the strip (and, with SIZES, one strip per size; with DISABLED
# and HOT, their state strips) at build time. The export writes a depfile naming the workspace and
# every picture it read, so the build tool runs it again exactly when one of them changes. Relative
# input paths are taken from the current source folder, relative outputs from the current binary
# folder. Every file the export writes is listed in the target's property GLYPHMASON_OUTPUTS.
# The path as the build tool names an output: relative to the top binary folder when inside it.
function(_glyphmason_build_path path out)
  file(RELATIVE_PATH relative "${CMAKE_BINARY_DIR}" "${path}")
  if(relative MATCHES "^\\.\\./")
    set(relative "${path}")
  endif()
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

function(glyphmason_add_toolbar)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "DISABLED;HOT;ALL" "TARGET;WORKSPACE;OUTPUT;MANIFEST;HEADER;RC"
                        "PICTURES;SIZES;OPTIONS")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "glyphmason_add_toolbar: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_TARGET OR NOT ARG_OUTPUT)
    message(FATAL_ERROR "glyphmason_add_toolbar needs TARGET and OUTPUT")
  endif()
  if("--cells" IN_LIST ARG_OPTIONS)
    message(FATAL_ERROR "glyphmason_add_toolbar: ${ARG_TARGET}: --cells writes files the build cannot name")
  endif()
  if((ARG_WORKSPACE AND ARG_PICTURES) OR (NOT ARG_WORKSPACE AND NOT ARG_PICTURES))
    message(FATAL_ERROR "glyphmason_add_toolbar: ${ARG_TARGET} needs either WORKSPACE or PICTURES")
  endif()

  set(sources)
  foreach(source IN LISTS ARG_WORKSPACE ARG_PICTURES)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${source}")
  endforeach()
  get_filename_component(strip "${ARG_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(folder "${strip}" DIRECTORY)
  get_filename_component(title "${strip}" NAME_WLE)
  get_filename_component(extension "${strip}" LAST_EXT)

  # The names the export gives its strips: "<title>-<size>" for each size (N for a square), then
  # "-disabled" and "-hot".
  set(states "")
  if(ARG_DISABLED)
    list(APPEND states -disabled)
  endif()
  if(ARG_HOT)
    list(APPEND states -hot)
  endif()
  set(labels)
  foreach(size IN LISTS ARG_SIZES)
    if(size MATCHES "^([0-9]+)x([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
      set(size ${CMAKE_MATCH_1})
    endif()
    list(APPEND labels "-${size}")
  endforeach()
  if(NOT labels)
    set(labels "-")
  endif()
  set(outputs)
  foreach(label IN LISTS labels)
    if(label STREQUAL "-")
      set(label "")
    endif()
    foreach(state IN ITEMS "" ${states})
      list(APPEND outputs "${folder}/${title}${label}${state}${extension}")
    endforeach()
  endforeach()

  # The export runs in the top binary folder and is given the outputs as the build tool names them
  # (relative to that folder when inside it), so that the depfile's targets are the build's own
  # outputs, byte for byte.
  # The export runs in the top binary folder and is given its outputs as the build tool names them, so
  # that the depfile's targets are the build's own outputs as they stand. (CMake's rewriting of
  # depfiles, policy CMP0116, loses the escape of a "#" in a path, so it is not used.)
  _glyphmason_build_path("${strip}" strip_argument)
  set(arguments export ${sources} -o "${strip_argument}" --quiet)
  if(ARG_SIZES)
    string(REPLACE ";" "," sizes "${ARG_SIZES}")
    list(APPEND arguments --sizes ${sizes})
  endif()
  if(ARG_DISABLED)
    list(APPEND arguments --disabled)
  endif()
  if(ARG_HOT)
    list(APPEND arguments --hot)
  endif()
  foreach(kind IN ITEMS MANIFEST HEADER RC)
    if(ARG_${kind})
      get_filename_component(file "${ARG_${kind}}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
      string(TOLOWER ${kind} option)
      _glyphmason_build_path("${file}" file_argument)
      list(APPEND arguments --${option} "${file_argument}")
      list(APPEND outputs "${file}")
    endif()
  endforeach()
  set(depfile "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.glyphmason.d")
  list(APPEND arguments ${ARG_OPTIONS} --depfile "${depfile}")

  cmake_policy(PUSH)
  cmake_policy(SET CMP0116 OLD)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Glyphmason::cli ${arguments}
    DEPENDS ${sources}
    DEPFILE "${depfile}"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Exporting the toolbar ${ARG_TARGET}"
    VERBATIM)
  cmake_policy(POP)
  set(all "")
  if(ARG_ALL)
    set(all ALL)
  endif()
  add_custom_target(${ARG_TARGET} ${all} DEPENDS ${outputs})
  set_target_properties(${ARG_TARGET} PROPERTIES GLYPHMASON_OUTPUTS "${outputs}")
endfunction()
