/*
 * Finds the component's shared library at run time, loads it and calls one of its exports by name.
 * The running executable's own location gives two candidate paths; the first that exists is
 * opened, the symbol is looked up in it and called. The library stays loaded only for that call,
 * since its owning pointer closes it on return and when an error is raised.
 */
#include "apps/korvel/component_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "korvel/platform/base/error.h"

namespace korvel::app {

namespace {

namespace fs = std::filesystem;

struct CloseLibrary {
  void operator()(void* library) const { ::dlclose(library); }
};

[[noreturn]] void raiseUnloadable(const std::string& path) {
  // dlerror clears its message once read, so it is called a single time and the result kept.
  const char* reason = ::dlerror();
  raise(ErrorNumber::PathFileAccessError, "cannot load the component's shared library " + path + ": " +
                                              (reason ? reason : "the dynamic loader gives no reason"));
}

// Paths relative to the tool's folder, which the build gives.
std::vector<std::string> componentLibraryPlaces() {
  std::error_code error;
  // The link leads to the real executable, so a tool started through a symbolic link still
  // searches beside its true file.
  const fs::path tool = fs::read_symlink("/proc/self/exe", error);
  if (error) raise(ErrorNumber::PathNotFound, "the tool cannot tell where it is: " + error.message());
  const fs::path folder = tool.parent_path();
  return {(folder / KORVEL_COMPONENT_INSTALLED).lexically_normal().string(),
          (folder / KORVEL_COMPONENT_BUILT).lexically_normal().string()};
}

}  // namespace

KorvelResult runComponentExport(const char* name) {
  const std::vector<std::string> places = componentLibraryPlaces();
  std::error_code error;
  auto place = std::find_if(places.begin(), places.end(), [&](const std::string& p) { return fs::exists(p, error); });
  if (place == places.end())
    raise(ErrorNumber::FileNotFound,
          "the component's shared library is neither at " + places[0] + " nor at " + places[1]);
  // RTLD_NOW makes an unresolved function fail here, where the reason can be reported, not midway
  // through the export.
  std::unique_ptr<void, CloseLibrary> library(::dlopen(place->c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!library) raiseUnloadable(*place);
  auto entry = reinterpret_cast<KorvelResult (*)()>(::dlsym(library.get(), name));
  if (!entry) raiseUnloadable(*place);
  return entry();
}

}  // namespace korvel::app
