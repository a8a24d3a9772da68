// The browser build's stand-in for libepoxy: the game's GL code is plain OpenGL ES 3.0, which WebGL 2
// provides directly, so no loader is needed.
#pragma once

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
  return false;
}
inline int epoxy_gl_version() {
  return 30;
}
