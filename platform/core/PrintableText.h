// Text from a file (a key, a path, a version, a script line) as a message may quote it: a control character
// in it must not reach a terminal, where it could move the cursor, retitle the window or hide the rest.
#pragma once

#include <string>
#include <string_view>

namespace duv {

// `text` with every byte that is not printable written as \xNN: C0 controls, DEL, the C1 controls (as their
// UTF-8 bytes) and bytes that are not well-formed UTF-8. Printable UTF-8 (Chinese included) stays as it is,
// and so does a backslash, so a clean text reads unchanged.
std::string Printable(std::string_view text);

}  // namespace duv
