# The Windows programs' face: one icon (packed from the icon's PNG pictures),
# version information and an application manifest, compiled by windres into
# each program file.

find_program(LUNOKRAI_PYTHON3 python3 REQUIRED)
set(LUNOKRAI_ICO "${PROJECT_BINARY_DIR}/lunokrai.ico")
set(ico_pictures)
foreach(size 16 32 48 64 128 256)
  list(APPEND ico_pictures "${PROJECT_SOURCE_DIR}/data/icons/${LUNOKRAI_APPLICATION_ID}-${size}.png")
endforeach()
add_custom_command(OUTPUT "${LUNOKRAI_ICO}"
  COMMAND "${LUNOKRAI_PYTHON3}" "${CMAKE_CURRENT_LIST_DIR}/make_ico.py" "${LUNOKRAI_ICO}" ${ico_pictures}
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/make_ico.py" ${ico_pictures}
  VERBATIM)
add_custom_target(lunokrai_ico DEPENDS "${LUNOKRAI_ICO}")

# lunokrai_windows_resources(TARGET NAME DESCRIPTION): NAME is the program
# file's name without ".exe".
function(lunokrai_windows_resources target name description)
  set(LUNOKRAI_RC_NAME "${name}")
  set(LUNOKRAI_RC_DESCRIPTION "${description}")
  set(LUNOKRAI_MANIFEST "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.manifest")
  string(REPLACE "." "," LUNOKRAI_VERSION_COMMAS "${PROJECT_VERSION}")
  # Four numbers: 0.1 is 0,1,0,0.
  string(REGEX MATCHALL "," commas "${LUNOKRAI_VERSION_COMMAS}")
  list(LENGTH commas count)
  while(count LESS 3)
    string(APPEND LUNOKRAI_VERSION_COMMAS ",0")
    math(EXPR count "${count} + 1")
  endwhile()
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${LUNOKRAI_ICO};${LUNOKRAI_MANIFEST}")
  add_dependencies(${target} lunokrai_ico)
endfunction()
