/*
 * Opens the client library with dlopen and fills a table of function pointers by symbol name, all
 * or nothing; libpq() keeps one such table for the whole process.
 */
#include "korvel/platform/data/libpq_library.h"

#include <dlfcn.h>

#include "korvel/platform/base/error.h"

namespace korvel {

namespace {

// The dynamic loader's reason for the last failure, taken before anything else can replace it.
std::string loaderReason() {
  const char* reason = ::dlerror();
  return reason ? reason : "the dynamic loader gives no reason";
}

[[noreturn]] void raiseUnloadable(const std::string& file, const std::string& reason) {
  raise(ErrorNumber::DatabaseError, "cannot load PostgreSQL's client library " + file + ": " + reason);
}

}  // namespace

Libpq LoadLibpq(const std::string& file) {
  void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) raiseUnloadable(file, loaderReason());
  Libpq pq;
  bool complete = true;
// After the first missing symbol, && skips the remaining dlsym calls, so dlerror still tells of
// that one.
#define KORVEL_LIBPQ_SYMBOL(name) \
  complete = complete && (pq.name = reinterpret_cast<decltype(pq.name)>(::dlsym(library, #name)));
  KORVEL_LIBPQ_FUNCTIONS(KORVEL_LIBPQ_SYMBOL)
#undef KORVEL_LIBPQ_SYMBOL
  if (!complete) {
    // Read before dlclose, which could replace the message.
    const std::string reason = loaderReason();
    ::dlclose(library);
    raiseUnloadable(file, reason);
  }
  return pq;
}

const Libpq& libpq() {
  // A throw leaves the static uninitialised, so a later call loads again.
  static const Libpq loaded = LoadLibpq(kLibpqName);
  return loaded;
}

}  // namespace korvel
