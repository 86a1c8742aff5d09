# Helpers that make targets from folders.

# "ui/game" is the target "ui_game".
function(target_name_of folder result)
  string(REPLACE "/" "_" name "${folder}")
  set(${result} ${name} PARENT_SCOPE)
endfunction()

# The sources under `root`/`folder`, less the programs' main.cpp files and the subfolders that are
# targets themselves.
function(sources_of root folder result)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/${folder}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(other IN LISTS all_folders)
    if(other MATCHES "^${folder}/")
      list(FILTER sources EXCLUDE REGEX "/${other}/")
    endif()
  endforeach()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A target that only holds a precompiled header for others to reuse.
function(add_precompiled_header name)
  if(NOT ELLOWMERE_PRECOMPILED_HEADER)
    return()
  endif()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# Compiles `target` with the precompiled header `header`, unless precompiled headers are off.
function(use_precompiled_header target header)
  if(ELLOWMERE_PRECOMPILED_HEADER)
    target_precompile_headers(${target} REUSE_FROM ${header})
  endif()
endfunction()

# A program in bin/.
function(add_program name main library)
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${library})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

set(common_headers
    <algorithm> <array> <atomic> <chrono> <cmath> <deque> <filesystem> <functional> <future> <map>
    <memory> <mutex> <numeric> <optional> <ranges> <set> <span> <string> <unordered_map>
    <unordered_set> <variant> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <tsl/ordered_map.h>
    <tsl/ordered_set.h>)

# Each entry of `layers` is a line of the table; `all_folders` lists every folder in it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS src/layers.txt)
file(STRINGS src/layers.txt layers REGEX "^[a-z]")
list(TRANSFORM layers REPLACE " <-.*" "" OUTPUT_VARIABLE all_folders)
string(REPLACE " " ";" all_folders "${all_folders}")

# Links a one-file program with the test fixtures and the layers that its includes name.
function(link_what_it_includes target source)
  file(READ ${source} text)
  target_link_libraries(${target} PRIVATE test_support with_core gtest)
  foreach(folder IN LISTS all_folders)
    if(text MATCHES "#include \"${folder}/")
      target_name_of(${folder} name)
      target_link_libraries(${target} PRIVATE with_${name})
    endif()
  endforeach()
endfunction()
