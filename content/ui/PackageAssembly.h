// A UI package kept as one file per screen: the files of a folder are joined into the package text that the
// UI kit reads at the package's asset path, so screens can be designed (and reviewed) one at a time.
#pragma once

#include <string>

namespace duv {
class Engine;
}

namespace content {

// Joins the "items" of every <asset root>/<assetPath>/*.json (in file-name order) into one package named
// `packageName`, registered as the text asset `assetPath` ("UI/DuvUve"). Throws std::runtime_error naming the
// file when one is not valid JSON or has no "items" list, and when two files give an item the same name.
void RegisterFolderPackage(duv::Engine& engine, const std::string& assetPath, const std::string& packageName);

}  // namespace content
