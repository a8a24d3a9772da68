// The build's version: the project's version and the commit it was built from ("0.9.0+1a2b3c4d5e").
#pragma once

#include <string>

namespace app {

// "VERSION+COMMIT": what a replay file records, and what tells two builds apart.
std::string BuildVersion();

}  // namespace app
