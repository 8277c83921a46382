// The exports of libkorvel.so, with C linkage (korvel_component.h).
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/server/component/c_objects.h"
#include "korvel/server/component/guid_text.h"
#include "korvel/server/registration.h"

using namespace korvel;

namespace {

// Where this library was loaded from, as registration names the server.
std::string serverPath() {
  Dl_info info{};
  // Looking up the address of a function defined in this library makes dladdr report the file this
  // library came from, not the host program's.
  if (::dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 || !info.dli_fname)
    raise(ErrorNumber::PathNotFound, "The component cannot tell where it was loaded from");
  // Given a null buffer, realpath allocates the result itself, which is why it is freed below once
  // copied. If it fails, the path dladdr gave is used unresolved.
  char* resolved = ::realpath(info.dli_fname, nullptr);
  if (!resolved) return info.dli_fname;
  std::string path = resolved;
  std::free(resolved);
  return path;
}

// Runs one registration step and turns what it throws into a result code, since C callers cannot
// catch exceptions. bad_alloc derives from std::exception, so its handler has to come first.
template <class Step>
KorvelResult registration(Step step) {
  try {
    auto files = NewPosixFileChannels();
    step(*files, server::RegistryFilePath());
    return KORVEL_S_OK;
  } catch (const std::bad_alloc&) {
    return KORVEL_E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return KORVEL_SELFREG_E_CLASS;
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) KorvelResult DllRegisterServer(void) {
  // serverPath runs inside the step, so an error it raises meets the handlers in registration.
  return registration([](FileChannels& files, const std::string& file) { server::Register(files, file, serverPath()); });
}

__attribute__((visibility("default"))) KorvelResult DllUnregisterServer(void) {
  return registration([](FileChannels& files, const std::string& file) { server::Unregister(files, file); });
}

__attribute__((visibility("default"))) KorvelResult DllGetClassObject(const KorvelGuid* clsid, const KorvelGuid* iid,
                                                                      void** object) {
  // Checked before anything else because the next line writes through it; after that, the early
  // returns leave the caller a null object.
  if (!object) return KORVEL_E_POINTER;
  *object = nullptr;
  if (!clsid) return KORVEL_E_INVALIDARG;
  try {
    for (const auto& c : server::Classes()) {
      if (!component::sameGuid(*clsid, c.identity.clsid)) continue;
      KorvelClassFactory* factory = component::NewClassFactory(c);
      const KorvelResult result = factory->vtbl->QueryInterface(factory, iid, object);
      // Gives back the reference the factory was created with. After a successful QueryInterface
      // the caller's own reference keeps it alive.
      factory->vtbl->Release(factory);
      return result;
    }
    return KORVEL_CLASS_E_CLASSNOTAVAILABLE;
  } catch (const std::bad_alloc&) {
    return KORVEL_E_OUTOFMEMORY;
  } catch (...) {
    return KORVEL_E_FAIL;
  }
}

__attribute__((visibility("default"))) KorvelResult DllCanUnloadNow(void) {
  // Both counts must be zero. KORVEL_S_FALSE is 1, which KORVEL_SUCCEEDED also accepts, so a host
  // has to compare with KORVEL_S_OK.
  return component::liveObjects == 0 && component::serverLocks == 0 ? KORVEL_S_OK : KORVEL_S_FALSE;
}

__attribute__((visibility("default"))) KorvelResult KorvelClassIdFromProgId(const char* progId, KorvelGuid* clsid) {
  if (!progId || !clsid) return KORVEL_E_POINTER;
  try {
    auto files = NewPosixFileChannels();
    const auto text = server::ReadRegistryValue(*files, server::RegistryFilePath(), server::ProgIdClassPath(progId));
    // A missing entry and an entry that is no id end alike, with clsid left unwritten.
    const auto guid = text ? component::parseGuid(*text) : std::nullopt;
    if (!guid) return KORVEL_REGDB_E_CLASSNOTREG;
    *clsid = *guid;
    return KORVEL_S_OK;
  } catch (const std::bad_alloc&) {
    return KORVEL_E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return KORVEL_REGDB_E_CLASSNOTREG;
  }
}

__attribute__((visibility("default"))) void KorvelVariantClear(KorvelVariant* variant) {
  if (!variant) return;
  // Pairs with the malloc in KorvelVariantSetString; free accepts null, so only the object cases
  // test their pointer.
  if (variant->vt == KORVEL_VT_BSTR) std::free(variant->value.strVal);
  if (variant->vt == KORVEL_VT_DISPATCH && variant->value.dispatch)
    variant->value.dispatch->vtbl->Release(variant->value.dispatch);
  if (variant->vt == KORVEL_VT_UNKNOWN && variant->value.unknown)
    variant->value.unknown->vtbl->Release(variant->value.unknown);
  *variant = KorvelVariant{};
}

__attribute__((visibility("default"))) KorvelResult KorvelVariantSetString(KorvelVariant* variant, const char* utf8) {
  if (!variant || !utf8) return KORVEL_E_POINTER;
  // Copied before the variant is cleared, so utf8 may be the variant's own string, and a failed
  // allocation leaves the old value in place.
  char* copy = static_cast<char*>(std::malloc(std::strlen(utf8) + 1));
  if (!copy) return KORVEL_E_OUTOFMEMORY;
  std::strcpy(copy, utf8);
  KorvelVariantClear(variant);
  variant->vt = KORVEL_VT_BSTR;
  variant->value.strVal = copy;
  return KORVEL_S_OK;
}

}  // extern "C"
