# Shipped files are staged into assets/ of the build folder, where Files::Shipped finds them.

set(LURBIN_ASSETS ${PROJECT_BINARY_DIR}/assets)

function(_lurbin_copy source destination)
  add_custom_command(OUTPUT ${destination} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${destination}
                     DEPENDS ${source} COMMENT "Staging ${destination}" VERBATIM)
endfunction()

# lurbin_assets(<name> FOR <libraries>... [INTO <folder> COPY <files>...] [GENERATED <files>...])
# Building one of the libraries stages these assets. GENERATED names outputs, below ${LURBIN_ASSETS}, of custom
# commands in the calling folder. A generator must not itself link a library that waits for its output.
function(lurbin_assets name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" INTO "FOR;COPY;GENERATED")
  set(outputs ${arg_GENERATED})
  foreach(source IN LISTS arg_COPY)
    cmake_path(ABSOLUTE_PATH source)
    cmake_path(GET source FILENAME file)
    _lurbin_copy(${source} ${LURBIN_ASSETS}/${arg_INTO}/${file})
    list(APPEND outputs ${LURBIN_ASSETS}/${arg_INTO}/${file})
  endforeach()
  add_custom_target(${name} DEPENDS ${outputs})
  # Deferred, because the libraries' folders may be read after this one.
  foreach(library IN LISTS arg_FOR)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
                                             CALL add_dependencies ${library} ${name})")
  endforeach()
endfunction()
