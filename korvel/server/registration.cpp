/*
 * Keeps the component's registration as lines of text in a registry file. RegistrationValues
 * builds the full list of values from the class table, and both Register and Unregister work from
 * that list, so what is removed follows what is written. Each change reads the whole file, edits
 * the lines in memory and writes them all back through ReplaceFile. Paths are matched without
 * regard to ASCII case, both for edits and for lookups.
 */
#include "korvel/server/registration.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/replace_file.h"
#include "korvel/server/class_registry.h"

namespace korvel::server {

namespace {

constexpr const char* kClasses = "Software\\Classes\\";
constexpr const char* kSeparator = " = ";

std::string utf8(StringView text) { return toUtf8(text); }

// Paths of different length are unequal, which ReadRegistryValue relies on. Only A to Z are
// folded, so other bytes must match exactly and the locale plays no part.
bool samePath(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return fold(x) == fold(y);
  });
}

// The file's lines, without their line ends; none for a file that is absent.
std::vector<std::string> readLines(FileChannels& files, const std::string& file) {
  const String path = fromPathBytes(file);
  if (!files.FileExists(path)) return {};
  const Integer channel = files.FreeFile();
  files.Open(channel, path);
  std::string bytes;
  try {
    bytes = files.Get(channel, Long(files.Lof(channel)));
  } catch (...) {
    // The channel is closed on the failing way out as well, before the error travels on.
    files.Close(channel);
    throw;
  }
  files.Close(channel);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A line end closes a line rather than opening another: "a\n" gives one line and "a\n\nb" gives
  // three, the middle one empty. An empty file gives none.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The path a line gives a value for; empty for a line that gives none.
std::string pathOf(const std::string& line) {
  // The first separator divides the line, so "A = b = c" has the path "A" and the text "b = c". A
  // path therefore must not contain the separator, while a text may.
  const std::size_t at = line.find(kSeparator);
  return at == std::string::npos ? std::string() : line.substr(0, at);
}

void writeLines(FileChannels& files, const std::string& file, const std::vector<std::string>& lines) {
  std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (!folder.empty()) {
    std::error_code ignored;  // a folder that cannot be made shows as the file's error next
    std::filesystem::create_directories(folder, ignored);
  }
  std::string bytes;
  // Every line gets a line end, so a last line that came without one gains it.
  for (const auto& line : lines) bytes += line + '\n';
  ReplaceFile(files, fromPathBytes(file), [&](StringView temporary) {
    const Integer channel = files.FreeFile();
    files.Open(channel, temporary);
    try {
      // With no lines left there is nothing to put, and the file is closed as it was opened.
      if (!bytes.empty()) files.Put(channel, 1, bytes);
    } catch (...) {
      files.Close(channel);
      throw;
    }
    files.Close(channel);
  });
}

bool registered(const std::vector<RegistryValue>& values, const std::string& path) {
  return std::any_of(values.begin(), values.end(), [&](const RegistryValue& v) { return samePath(v.path, path); });
}

}  // namespace

std::string RegistryFilePath() {
  // A variable that is set but empty counts as unset, so the search moves on to the next one.
  auto set = [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
  };
  if (const char* file = set("KORVEL_REGISTRY")) return file;
  if (const char* config = set("XDG_CONFIG_HOME")) return std::string(config) + "/korvel/registry";
  if (const char* home = set("HOME")) return std::string(home) + "/.config/korvel/registry";
  raise(ErrorNumber::PathNotFound, "No registry file: none of KORVEL_REGISTRY, XDG_CONFIG_HOME and HOME is set");
}

std::string ProgIdClassPath(const std::string& progId) { return kClasses + progId + "\\CLSID"; }

// Two values link each class both ways: its class id key names the programmatic identifier, and
// that identifier's CLSID path gives the class id. Only some texts depend on serverPath; the paths
// do not.
std::vector<RegistryValue> RegistrationValues(const std::string& serverPath) {
  const std::string libraryId = utf8(library::LibraryId);
  const std::string version =
      std::to_string(library::LibraryMajorVersion) + "." + std::to_string(library::LibraryMinorVersion);
  std::vector<RegistryValue> values;
  for (const auto& c : Classes()) {
    const library::ClassInfo& id = c.identity;
    const std::string name = utf8(id.name) + " Control";
    const std::string progId = utf8(library::progId(id));
    const std::string key = kClasses + std::string("CLSID\\") + utf8(id.clsid);
    values.push_back({key, name});
    values.push_back({key + "\\ProgID", progId});
    values.push_back({key + "\\InprocServer32", serverPath});
    values.push_back({key + "\\InprocServer32\\ThreadingModel", "Apartment"});
    // The presence of this path is the flag; its text is empty, and the line in the file ends
    // right after the separator.
    if (id.control) values.push_back({key + "\\Control", ""});
    values.push_back({key + "\\TypeLib", libraryId});
    values.push_back({key + "\\Version", std::to_string(id.majorVersion) + "." + std::to_string(id.minorVersion)});
    values.push_back({key + "\\ToolboxBitmap32", serverPath + ", " + std::to_string(id.toolboxBitmap)});
    values.push_back({kClasses + progId, name});
    values.push_back({ProgIdClassPath(progId), utf8(id.clsid)});
  }
  const std::string typeLibrary = kClasses + std::string("TypeLib\\") + libraryId + "\\" + version;
  values.push_back({typeLibrary, utf8(library::LibraryHelpString)});
  values.push_back({typeLibrary + "\\" + std::to_string(library::LibraryLocale) + "\\linux", serverPath});
  return values;
}

void Register(FileChannels& files, const std::string& registryFile, const std::string& serverPath) {
  const std::vector<RegistryValue> values = RegistrationValues(serverPath);
  std::vector<std::string> lines = readLines(files, registryFile);
  for (const auto& v : values) {
    const std::string line = v.path + kSeparator + v.text;
    // A value already in the file is rewritten where it stands, whatever the case of its path, and
    // a new one goes to the end. Registering again from another server path thus changes texts
    // without adding lines.
    auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return samePath(pathOf(l), v.path); });
    if (found != lines.end()) *found = line;
    else lines.push_back(line);
  }
  writeLines(files, registryFile, lines);
}

void Unregister(FileChannels& files, const std::string& registryFile) {
  // Without this return, writeLines would create the folder and an empty file.
  if (!files.FileExists(fromPathBytes(registryFile))) return;
  // The empty server path does no harm, since only the paths of these values are compared.
  const std::vector<RegistryValue> values = RegistrationValues("");
  std::vector<std::string> lines = readLines(files, registryFile);
  std::erase_if(lines, [&](const std::string& l) {
    const std::string path = pathOf(l);
    // A line without a separator has an empty path and is kept. The others go only on a full path
    // match, so a foreign value under one of the component's own keys stays.
    return !path.empty() && registered(values, path);
  });
  writeLines(files, registryFile, lines);
}

std::optional<std::string> ReadRegistryValue(FileChannels& files, const std::string& registryFile,
                                             const std::string& path) {
  // A match means both paths have the same length, so the size of the path asked for also measures
  // the stored one. With the path "a\b" and the line "a\b = x", the text starts at 3 + 3 = 6,
  // which is "x".
  for (const auto& line : readLines(files, registryFile))
    if (samePath(pathOf(line), path)) return line.substr(path.size() + std::char_traits<char>::length(kSeparator));
  return std::nullopt;
}

}  // namespace korvel::server
