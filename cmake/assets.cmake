# The packaged resources: `assets` copies the hand-written ones, `baked` adds the generated ones,
# and `game` is all that a player needs.

set(assets_source ${PROJECT_SOURCE_DIR}/assets)
set(assets_built ${PROJECT_BINARY_DIR}/assets)

file(GLOB_RECURSE written CONFIGURE_DEPENDS RELATIVE ${assets_source} ${assets_source}/*)
list(FILTER written EXCLUDE REGEX "^source/")
set(copies)
foreach(file IN LISTS written)
  add_custom_command(OUTPUT ${assets_built}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${assets_source}/${file} ${assets_built}/${file}
                     DEPENDS ${assets_source}/${file}
                     COMMENT "Copying ${file}")
  list(APPEND copies ${assets_built}/${file})
endforeach()

# The interface font is the system's DejaVu Sans Condensed.
foreach(weight "" -Bold)
  find_file(font${weight} DejaVuSansCondensed${weight}.ttf REQUIRED
            PATHS /usr/share/fonts /usr/local/share/fonts
            PATH_SUFFIXES truetype/dejavu dejavu dejavu-sans-fonts TTF)
  configure_file(${font${weight}} ${assets_built}/Fonts/UIFont${weight}.ttf COPYONLY)
endforeach()
# The letters of Chinese, Japanese and Korean names, which DejaVu lacks, are WenQuanYi Micro Hei's.
find_file(fallback_font wqy-microhei.ttc REQUIRED
          PATHS /usr/share/fonts /usr/local/share/fonts
          PATH_SUFFIXES truetype/wqy wqy-microhei wenquanyi TTF)
configure_file(${fallback_font} ${assets_built}/Fonts/UIFontFallback.ttc COPYONLY)

add_custom_target(assets ALL DEPENDS ${copies})

add_custom_target(baked ALL)
add_dependencies(baked assets)
if(TARGET ellowmere-bake)
  file(GLOB_RECURSE tables CONFIGURE_DEPENDS ${assets_source}/source/*)
  add_custom_command(OUTPUT baked.stamp
                     COMMAND ellowmere-bake --source ${assets_source} --out ${assets_built}
                     COMMAND ${CMAKE_COMMAND} -E touch baked.stamp
                     DEPENDS ellowmere-bake ${tables}
                     COMMENT "Baking the world"
                     USES_TERMINAL)
  target_sources(baked PRIVATE ${PROJECT_BINARY_DIR}/baked.stamp)
endif()

add_custom_target(game)
add_dependencies(game baked)
foreach(program ellowmere ellowmere-server)
  if(TARGET ${program})
    add_dependencies(game ${program})
  endif()
endforeach()

install(DIRECTORY ${assets_built} DESTINATION ${CMAKE_INSTALL_DATADIR}/ellowmere)
