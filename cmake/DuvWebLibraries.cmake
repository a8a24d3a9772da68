# The browser build (emscripten): the libraries come from the wasm prefix scripts/build-web.sh fills, by
# path, under the same target names the native build gets from pkg-config, so the modules link alike.
# emscripten's own SDL "ports" are never asked for: each is a download, and Debian's toolchain has none.
if(NOT DUV_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DDUV_WEB_PREFIX=<the wasm library prefix>; use scripts/build-web.sh")
endif()
set(_inc ${DUV_WEB_PREFIX}/include)
set(_lib ${DUV_WEB_PREFIX}/lib)

function(duv_web_library name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${A_LIBS}")
endfunction()

duv_web_library(PkgConfig::SDL2       INCLUDES ${_inc}/SDL2 LIBS ${_lib}/libSDL2.a)
duv_web_library(PkgConfig::SDL2_TTF   INCLUDES ${_inc}/SDL2 ${_inc}/freetype2
                                      LIBS ${_lib}/libSDL2_ttf.a ${_lib}/libfreetype.a PkgConfig::SDL2)
duv_web_library(PkgConfig::SDL2_MIXER INCLUDES ${_inc}/SDL2 LIBS ${_lib}/libSDL2_mixer.a PkgConfig::SDL2)
duv_web_library(PkgConfig::BULLET     INCLUDES ${_inc}/bullet
                                      LIBS ${_lib}/libBulletDynamics.a ${_lib}/libBulletCollision.a ${_lib}/libLinearMath.a)
# The GL code is plain OpenGL ES 3.0: WebGL 2 serves it with no loader (platform/webcompat/epoxy/gl.h).
duv_web_library(PkgConfig::EPOXY      INCLUDES ${CMAKE_SOURCE_DIR}/platform/webcompat)
duv_web_library(PkgConfig::STB        INCLUDES ${_inc}/stb LIBS ${_lib}/libstb.a)
# The testers' panels are drawn with Dear ImGui on the desktop only: a player's page links none of it, and
# the panels' sheets still take a script's clicks (platform/devui builds without ImGui).
duv_web_library(PkgConfig::IMGUI)
duv_web_library(PkgConfig::SQLITE     INCLUDES ${_inc} LIBS ${_lib}/libsqlite3.a)
duv_web_library(nlohmann_json::nlohmann_json INCLUDES ${_inc})
# CLI11 is header-only: Debian's headers serve as they are, from a folder that holds them alone (not
# /usr/include, whose C library headers are not the browser's).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cli11)
file(CREATE_LINK /usr/include/CLI ${CMAKE_BINARY_DIR}/cli11/CLI SYMBOLIC)
duv_web_library(CLI11::CLI11 INCLUDES ${CMAKE_BINARY_DIR}/cli11)
# Line breaking: platform/webcompat/linebreak.h answers the UI kit's libunibreak calls.
duv_web_library(PkgConfig::UNIBREAK   INCLUDES ${CMAKE_SOURCE_DIR}/platform/webcompat)
set(DUV_IMGUI_BACKENDS "")

# The browser's C++ library lacks <coroutine> and floating-point charconv: platform/webcompat fills them in.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/webcompat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game reports bad data and settings by exception; emscripten leaves exceptions off unless asked.
add_compile_options(-fexceptions)
