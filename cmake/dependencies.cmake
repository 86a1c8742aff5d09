# Outside libraries, all from scripts/packages.txt. `libraries_<folder>` lists a folder's own.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(meshoptimizer CONFIG REQUIRED)

# Their headers are found by every target, so that all can share one precompiled header.
pkg_check_modules(Client REQUIRED sdl2 freetype2 libsecret-1)
include_directories(SYSTEM ${Client_INCLUDE_DIRS})
add_compile_definitions(GLM_FORCE_CTOR_INIT FMT_SHARED SPDLOG_SHARED_LIB SPDLOG_COMPILED_LIB
                        SPDLOG_FMT_EXTERNAL)

set(libraries_core fmt spdlog z crypto stb Threads::Threads)
set(libraries_net ssl curl)
set(libraries_server sqlite3 icui18n icuuc icudata)
set(libraries_bake netcdf tinygltf vorbisenc vorbis ogg)
set(libraries_engine/platform ${Client_LIBRARIES} GLESv2 tinygltf)
set(libraries_engine/render meshoptimizer::meshoptimizer)
set(libraries_engine/audio openal)
set(libraries_battle/film zip)
