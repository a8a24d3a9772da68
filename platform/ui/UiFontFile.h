// Finds a font file on this system: the file a package names when it exists, else the closest CJK sans
// face fontconfig knows (a Debian with another CJK font, a distribution that keeps fonts elsewhere).
#pragma once

#include "platform/ui/UiFonts.h"

namespace duv {

// `face` itself when its file exists or nothing better is found; answers are cached per face.
UiFontFace LocateFontFace(const UiFontFace& face);

}  // namespace duv
