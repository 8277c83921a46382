// The folder part and the name part of a path, for UTF-16 paths and the
// system's bytes alike.
#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/base/types.h"

namespace korvel {
namespace path_names {

// The folder a path names its file in, for either kind of character.
template <class Char>
std::basic_string<Char> folderOf(std::basic_string_view<Char> path) {
  auto slash = path.find_last_of(Char('/'));
  if (slash == path.npos) return {Char('.')};
  return std::basic_string<Char>(path.substr(0, slash == 0 ? 1 : slash));
}

// The name a path ends in, for either kind of character.
template <class Char>
std::basic_string<Char> nameOf(std::basic_string_view<Char> path) {
  auto slash = path.find_last_of(Char('/'));
  return std::basic_string<Char>(slash == path.npos ? path : path.substr(slash + 1));
}

}  // namespace path_names

// The folder a path names its file in ("." for a bare name, "/" at the root) and the name in it.
inline String folderOf(StringView path) { return path_names::folderOf(path); }
inline std::string folderOf(std::string_view path) { return path_names::folderOf(path); }
inline String nameOf(StringView path) { return path_names::nameOf(path); }
inline std::string nameOf(std::string_view path) { return path_names::nameOf(path); }

}  // namespace korvel
