# How a folder becomes a library, a program or a test. Sources are found, never listed.

include(GoogleTest)

# Adds every folder below the given ones that has a CMakeLists.txt.
function(lurbin_add_folders)
  foreach(top IN LISTS ARGN)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/CMakeLists.txt)
    foreach(list IN LISTS lists)
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

# The sources of the current folder, without main.cpp and without sub-folders that build themselves.
function(_lurbin_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
  list(REMOVE_ITEM lists CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  list(REMOVE_ITEM sources main.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A precompiled header records the path of its checkout, so it is never cached, and ccache knows it by a
# checksum of its text instead of by its bytes.
function(_lurbin_precompiled_header name header)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
  target_precompile_headers(${name} PRIVATE <${header}>)
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -xc++-header -E -P ${PROJECT_SOURCE_DIR}/cmake/${header}
                  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  string(SHA256 sum "${text}")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT ${sum})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/${header})
endfunction()

_lurbin_precompiled_header(precompiled precompiled.h)
_lurbin_precompiled_header(precompiled_tests precompiled_tests.h)
target_link_libraries(precompiled_tests PRIVATE PkgConfig::GTEST)
if(LURBIN_OPTIMISE_ENGINE)
  _lurbin_precompiled_header(precompiled_engine precompiled.h)
  target_compile_options(precompiled_engine PRIVATE -O2)
endif()

function(_lurbin_configure name precompiled)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools
                                             ${PROJECT_SOURCE_DIR}/cmake)
  if(precompiled STREQUAL precompiled_tests)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  elseif(LURBIN_OPTIMISE_ENGINE AND name MATCHES "^(engine|word_|mosaic_art)")  # word_* and mosaic_art run inside every build.
    target_compile_options(${name} PRIVATE -O2)
    set(precompiled precompiled_engine)
  endif()
  target_precompile_headers(${name} REUSE_FROM ${precompiled})
  target_link_libraries(${name} PRIVATE ${ARGN} PkgConfig::FMT)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL EXECUTABLE)  # Laid out anew when the list of a start's functions changes (cmake/Compiler.cmake).
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/start_functions.txt)
  endif()
endfunction()

# lurbin_library(<name> <libraries it uses>...): the current folder as a static library.
function(lurbin_library name)
  _lurbin_sources(sources)
  if(NOT sources)  # Records only: nothing to compile, only what they name.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  _lurbin_configure(${name} precompiled ${ARGN})
endfunction()

# lurbin_program(<name> <libraries>...): the current folder's main.cpp, in bin/.
function(lurbin_program name)
  add_executable(${name} main.cpp)
  _lurbin_configure(${name} precompiled ${ARGN})
endfunction()

# lurbin_test_library(<name> <libraries>...): fixtures that several test programs share.
function(lurbin_test_library name)
  _lurbin_sources(sources)
  add_library(${name} STATIC ${sources})
  _lurbin_configure(${name} precompiled_tests ${ARGN} PkgConfig::GTEST)
endfunction()

# lurbin_tests(<name> <libraries>...): the current folder as a GoogleTest program, in tests/.
function(lurbin_tests name)
  _lurbin_sources(sources)
  add_executable(${name} ${sources})
  _lurbin_configure(${name} precompiled_tests ${ARGN} test_support gmock_main PkgConfig::GTEST)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(${name} TEST_PREFIX ${name}. NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 900)
endfunction()

# lurbin_benchmarks(<name> <libraries>...): the current folder as a Google Benchmark program, in bench/.
function(lurbin_benchmarks name)
  _lurbin_sources(sources)
  add_executable(${name} ${sources})
  _lurbin_configure(${name} precompiled ${ARGN} benchmark_main PkgConfig::BENCHMARK)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
endfunction()

# lurbin_bench_program(<name> <libraries>...): the current folder as a program of its own in bench/, which measures and
# reports in its own way.
function(lurbin_bench_program name)
  _lurbin_sources(sources)
  add_executable(${name} ${sources})
  _lurbin_configure(${name} precompiled ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
endfunction()
