# The browser build's executable: duvuve.js + duvuve.wasm + duvuve.data (assets and the cut-down font,
# placed where the native game finds them). The page is our own app/web/index.html, so no HTML is generated.
set(DUV_WEB_FONT "" CACHE FILEPATH "the subset font to pack (scripts/make_font.py makes it)")
if(NOT DUV_WEB_FONT)
  message(FATAL_ERROR "the browser build needs -DDUV_WEB_FONT=<subset font>; use scripts/build-web.sh")
endif()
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
  "SHELL:--preload-file ${DUV_WEB_FONT}@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
  )
set_property(TARGET duvuve APPEND PROPERTY LINK_DEPENDS ${DUV_WEB_FONT})
# The page's loop and the POSIX pieces the browser lacks: a module above the app, for the executable alone.
duv_module(duv_web app/web duv_app)
target_link_libraries(duvuve PRIVATE duv_web)
target_link_options(duvuve PRIVATE -fexceptions -lnodefs.js "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/pre.js")
set_property(TARGET duvuve APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/pre.js)
