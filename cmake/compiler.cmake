# How everything is compiled and linked.

set(ELLOWMERE_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
option(ELLOWMERE_FUZZ "Build the libFuzzer targets (needs Clang)" OFF)
# Without it every file is compiled on its own includes alone, so one that lacks an include fails.
option(ELLOWMERE_PRECOMPILED_HEADER "Compile the common headers once for all targets" ON)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Thin archives only point at their objects, so changing one file does not copy the others.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# The rules must give the same numbers everywhere, so no fused multiply-add.
add_compile_options(-ffp-contract=off -fno-math-errno -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises these four wrongly inside the standard library.
  add_compile_options(-Werror -Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds
                      -Wno-stringop-overflow -fpch-preprocess)
endif()

if(ELLOWMERE_SANITIZE)
  add_compile_options(-fsanitize=${ELLOWMERE_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  # Instrumented code draws false warnings; the plain build is the judge of those.
  add_compile_options(-Wno-error)
  add_link_options(-fsanitize=${ELLOWMERE_SANITIZE})
endif()
if(ELLOWMERE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Mold also resolves the calls that the folders of one layer make to each other, in any order.
add_link_options(-fuse-ld=mold LINKER:--as-needed)

find_program(CCACHE ccache)
if(CCACHE)
  # With a base folder, two checkouts share their results.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
