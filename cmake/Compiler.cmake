# Language level, warnings, the linker and ccache.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Wiring and option records are filled with designated initialisers that leave the defaults out.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough -Werror
                    -Wno-missing-field-initializers -pthread)
# This standard library's own stable_sort calls a function that it has deprecated.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=lld-19 -pthread)
# Folds functions whose code came out the same (template copies mostly) where nothing compares their addresses: the
# game's code is a tenth smaller in memory, and runs the same.
add_link_options(-Wl,--icf=safe)
# The functions that a start runs until the board are laid out together, in the order of their names, ahead of the
# rest: the pages that the system maps around each one the program runs then hold more that it runs, and the game's
# code takes 4 MB in memory there instead of 9. Where each function has a section of its own (the release build).
# tools/start_functions.py remakes the list; a name that the code no longer defines is passed over.
add_link_options(-Wl,--symbol-ordering-file=${PROJECT_SOURCE_DIR}/cmake/start_functions.txt
                 -Wl,--no-warn-symbol-ordering)
# The start then reads its relative relocations as a bitmap, a few kilobytes, instead of 0.6 MB of entries.
add_link_options(-Wl,-z,pack-relative-relocs)

# Nothing in an object file names the checkout, so every checkout shares one cache.
add_compile_options(-fdebug-compilation-dir=.)
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
# CMake also names the header's text by its full path, which ccache would hash.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
