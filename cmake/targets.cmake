# orvalto_library(NAME SOURCES file... USES target...): the code of one folder.
function(orvalto_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_USES})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_USES})
  endif()
endfunction()

# Everything that the journeys need: the programs and drive.
add_custom_target(programs)

# orvalto_tool(NAME SOURCES file... USES target...): an executable in bin/.
function(orvalto_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_USES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  add_dependencies(programs ${name})
endfunction()

# orvalto_program(NAME SOURCES file... USES target...): the same, and it is installed.
function(orvalto_program name)
  orvalto_tool(${name} ${ARGN})
  install(TARGETS ${name} DESTINATION bin)
endfunction()

# orvalto_data(FILE...): files that the programs find in share/orvalto beside their bin/.
function(orvalto_data)
  foreach(file ${ARGN})
    cmake_path(GET file FILENAME name)
    configure_file(${file} ${PROJECT_BINARY_DIR}/share/orvalto/${name} COPYONLY)
  endforeach()
  install(FILES ${ARGN} DESTINATION share/orvalto)
endfunction()
