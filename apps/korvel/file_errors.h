// File errors as the tool reports them: each names the file it concerns.
#pragma once

#include <functional>
#include <string>

namespace korvel::cli {

// Runs step; a file error it raises (numbers 52 to 76) names path, as
// "Path not found: 'icons/30000.bmp'", unless its description names it already.
void namingFile(const std::string& path, const std::function<void()>& step);

// Makes folder and the folders above it that are missing, as mkdir -p does;
// a failure is the system's file error naming the folder.
void makeFolders(const std::string& folder);

}  // namespace korvel::cli
