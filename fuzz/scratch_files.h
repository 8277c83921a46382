// The files the targets write: one folder of the process's own, removed at
// exit, and whole-file reads and writes for the checks.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "testing/temp_dir.h"

namespace korvel::fuzz {

inline const std::filesystem::path& scratch() {
  static const testing::TempDir dir;
  return dir.path();
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// How many entries the folder holds: an export that leaves a temporary file
// behind shows here.
inline std::size_t entriesIn(const std::filesystem::path& folder) {
  return std::size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

}  // namespace korvel::fuzz
