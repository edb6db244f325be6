# Included by app/CMakeLists.txt in the browser build.

# 1. The engine, linked in and registered under its library name; the list of its functions is
#    the export list of the shared library, so both builds offer the same ones.
set(engine_map ${PROJECT_SOURCE_DIR}/engine/gomoku.map)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${engine_map})
file(READ ${engine_map} map_text)
string(REGEX MATCH "global:([^}]*)local:" _ "${map_text}")
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" engine_functions "${CMAKE_MATCH_1}")
set(entries "")
foreach(fn ${engine_functions})
  string(APPEND entries "        {\"${fn}\", Address(&${fn})},\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/LinkedEngine.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/LinkedEngine.cpp @ONLY)
target_sources(fiveinarow PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/LinkedEngine.cpp ${CMAKE_CURRENT_LIST_DIR}/WebProbe.cpp)
# The bench of the page aid comes with the engine objects themselves (gomoku_core).
target_link_libraries(fiveinarow PRIVATE gomoku_pbrain_tools)

# 2. The fonts the page ships, cut to the characters of the game's texts.
set(font_dir ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS ${GOMOKU_SOURCE_ASSETS}/*.csv ${GOMOKU_SOURCE_ASSETS}/*.json)
add_custom_command(
  OUTPUT ${font_dir}/fonts.json
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/fontbundle.py --out ${font_dir}
          --texts ${GOMOKU_SOURCE_ASSETS} ${GOMOKU_HOST_ASSETS}/Config ${PROJECT_SOURCE_DIR}/screens
                  ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/ui ${PROJECT_SOURCE_DIR}/board
                  ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/framework
          --font "WenQuanYi Micro Hei::/usr/share/fonts/truetype/wqy/wqy-microhei.ttc:0"
          --font "DejaVu Sans::/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
          --font "DejaVu Sans:Bold:/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/fontbundle.py ${font_texts}
  COMMENT "Cutting the page's fonts to the characters of the texts"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${font_dir}/fonts.json)
add_dependencies(fiveinarow web_fonts)

# 3. The page: one module with threads (a pool of workers made before main, so starting a
#    search never waits for a worker to load), its assets packed into one file.
set(packed_assets
  "SHELL:--preload-file ${GOMOKU_SOURCE_ASSETS}@/assets/src"
  "SHELL:--preload-file ${GOMOKU_HOST_ASSETS}@/assets/build"
  "SHELL:--preload-file ${font_dir}@/fonts"
  "SHELL:--exclude-file ${GOMOKU_SOURCE_ASSETS}/tables")
target_link_options(fiveinarow PRIVATE
  ${packed_assets}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=1073741824
  -sPTHREAD_POOL_SIZE=10 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web,worker
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/sdl_js_functions.json")
# SDL's audio calls these from its JavaScript parts; a list in a file, as a "$" in a link line
# does not survive the generated build scripts.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sdl_js_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(fiveinarow PROPERTIES SUFFIX ".js")

set(dist ${GOMOKU_WEB_DIST})
add_custom_target(web_dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/index.html
          $<TARGET_FILE_DIR:fiveinarow>/fiveinarow.js $<TARGET_FILE_DIR:fiveinarow>/fiveinarow.wasm
          $<TARGET_FILE_DIR:fiveinarow>/fiveinarow.worker.js $<TARGET_FILE_DIR:fiveinarow>/fiveinarow.data
          ${dist}
  DEPENDS fiveinarow ${CMAKE_CURRENT_LIST_DIR}/index.html
  COMMENT "The page and what it loads into ${dist}")
