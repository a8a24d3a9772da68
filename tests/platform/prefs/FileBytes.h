// A whole file's bytes read or written at once, for tests that damage a store on disk.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace duv::test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace duv::test
