#include "apps/korvel/file_errors.h"

#include <filesystem>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/system_errors.h"

namespace korvel::cli {
namespace {

bool isFileError(Long number) {
  return number >= ErrorNumber::BadFileNameOrNumber && number <= ErrorNumber::PathNotFound;
}

// Whether text names path as a word of its own ("/ is a folder", "cannot
// open x.db: ..."), not as a piece of another word.
bool mentions(std::string_view text, std::string_view path) {
  auto bounds = [](char c) { return c == ' ' || c == ':' || c == '\'' || c == '"' || c == ','; };
  for (std::size_t at = text.find(path); at != std::string_view::npos; at = text.find(path, at + 1)) {
    const std::size_t end = at + path.size();
    if ((at == 0 || bounds(text[at - 1])) && (end == text.size() || bounds(text[end]))) return true;
  }
  return false;
}

}  // namespace

void namingFile(const std::string& path, const std::function<void()>& step) {
  try {
    step();
  } catch (const Error& e) {
    if (!isFileError(e.number()) || mentions(e.description(), path)) throw;
    throw Error(e.number(), e.description() + ": '" + path + "'");
  }
}

void makeFolders(const std::string& folder) {
  namingFile(folder, [&] {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) raiseForSystemError(error.value());
  });
}

}  // namespace korvel::cli
