# The browser build's executable: duvuve.js + duvuve.wasm + duvuve.data (assets and the cut-down fonts,
# placed where the native game finds them). The page is our own app/web/index.html, so no HTML is generated.
set(DUV_WEB_FONTS "" CACHE FILEPATH "the list of cut fonts to pack, fonts.txt of scripts/make_font.py")
if(NOT DUV_WEB_FONTS OR NOT EXISTS "${DUV_WEB_FONTS}")
  message(FATAL_ERROR "the browser build needs -DDUV_WEB_FONTS=<fonts.txt of the cut fonts>; use scripts/build-web.sh")
endif()
# Each line: the cut font, a tab, the path the game opens.
file(STRINGS "${DUV_WEB_FONTS}" duv_web_font_lines)
set(duv_web_font_files "")
foreach(line IN LISTS duv_web_font_lines)
  string(REPLACE "\t" ";" pair "${line}")
  list(GET pair 0 cut)
  list(GET pair 1 opened)
  target_link_options(duvuve PRIVATE "SHELL:--preload-file ${cut}@${opened}")
  list(APPEND duv_web_font_files "${cut}")
endforeach()
set_target_properties(duvuve PROPERTIES SUFFIX ".js")
target_link_options(duvuve PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web,node
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall]
  # SDL 2.26's audio calls two JavaScript helpers this emscripten does not include by itself; the names
  # start with "$", so they come from a file rather than through two rounds of shell quoting.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library_funcs.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  )
set_property(TARGET duvuve APPEND PROPERTY LINK_DEPENDS ${DUV_WEB_FONTS} ${duv_web_font_files})
# The page's loop and the POSIX pieces the browser lacks: a module above the app, for the executable alone.
duv_module(duv_web app/web duv_app)
target_link_libraries(duvuve PRIVATE duv_web)
target_link_options(duvuve PRIVATE -fexceptions -lnodefs.js "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/pre.js")
set_property(TARGET duvuve APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/pre.js)
