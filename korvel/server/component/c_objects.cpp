/*
 * Carries objects, values, events and errors between the library's C++ and its C interface. A
 * factory makes a control in a headless form and wraps it in a Dispatch; calls on that come in
 * through invoke, which turns C variants into Variants with fromC, runs the member and turns the
 * result back with toC. Host objects and event sinks are wrapped the other way, so the library can
 * call them. Objects handed to C count their references and are deleted when these are gone. C++
 * exceptions become result codes at the edge, in the function itself or in currentFailure.
 */
#include "korvel/server/component/c_objects.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "korvel/library/member_table.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "korvel/server/component/guid_text.h"

namespace korvel::component {

// While it is above zero the library has to stay loaded, because the objects' function tables and
// code lie in it.
std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};

namespace {

// The runtime's number for a failure of an automation object it called.
constexpr Long kAutomationError = 440;
// The runtime's number, and words, for a failure it cannot name otherwise.
constexpr Long kInternalError = 51;
constexpr const char* kInternalErrorText = "Internal error";

bool same(const KorvelGuid* a, const KorvelGuid& b) { return a && std::memcmp(a, &b, sizeof b) == 0; }

// What a C caller holds: an interface (a pointer to its table) and, beside
// it, the object it belongs to. Standard layout, so the caller's pointer to
// the interface is a pointer to the face.
template <class Interface, class Owner>
struct Face {
  // Must stay the first member, because ownerOf casts its address back to the whole Face.
  Interface face;
  Owner* owner;
};

// Holds only for pointers that attach has set up. A host's own object has no owner behind it,
// which is why fromC compares the table before it calls this.
template <class Owner, class Interface>
Owner& ownerOf(Interface* self) {
  return *reinterpret_cast<Face<Interface, Owner>*>(self)->owner;
}

template <class Owner, class Interface>
void attach(Face<Interface, Owner>& face, const auto* vtbl, Owner* owner) {
  face.face.vtbl = vtbl;
  face.owner = owner;
}

// Counted among the live objects from construction to destruction.
struct Counted {
  Counted() { ++liveObjects; }
  // An implicit copy would not be counted up but would be counted down when destroyed.
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  ~Counted() { --liveObjects; }
};

// ---- Other objects of the library: held, passed back, nothing more.

struct Holder : Counted {
  Face<KorvelUnknown, Holder> face;
  // The first reference belongs to the variant that toC puts the holder in.
  std::atomic<uint32_t> refs{1};
  ObjectRef object;
};

KorvelResult holderQuery(KorvelUnknown* self, const KorvelGuid* iid, void** out);
uint32_t holderAddRef(KorvelUnknown* self) { return ++ownerOf<Holder>(self).refs; }
uint32_t holderRelease(KorvelUnknown* self) {
  auto* holder = &ownerOf<Holder>(self);
  const uint32_t left = --holder->refs;
  if (left == 0) delete holder;
  return left;
}
const KorvelUnknownVtbl kHolderVtbl = {holderQuery, holderAddRef, holderRelease};

KorvelResult holderQuery(KorvelUnknown* self, const KorvelGuid* iid, void** out) {
  if (!out) return KORVEL_E_POINTER;
  *out = nullptr;
  if (!same(iid, KORVEL_IID_IUNKNOWN)) return KORVEL_E_NOINTERFACE;
  holderAddRef(self);
  *out = self;
  return KORVEL_S_OK;
}

// C variants made for one call out of the library, cleared when it is over.
struct CVariants {
  // All start zeroed, because the destructor clears the whole array even when toC throws halfway
  // through filling it.
  explicit CVariants(std::size_t count) : values(count, KorvelVariant{}) {}
  CVariants(const CVariants&) = delete;
  CVariants& operator=(const CVariants&) = delete;
  ~CVariants() {
    for (auto& v : values) KorvelVariantClear(&v);
  }
  std::vector<KorvelVariant> values;
};

// The exception being handled: its type as the source names it, and its
// message when it has one.
std::string thrownText() {
  // Needs an exception being handled. The type's name is mangled, so it is demangled into memory
  // from malloc, which free gives back; if that fails the mangled name is used.
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return "an exception";
  int status = 0;
  char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : type->name();
  std::free(name);
  try {
    throw;
  } catch (const std::exception& e) {
    text += std::string(": ") + e.what();
  } catch (...) {
  }
  return text;
}

std::string resultText(KorvelResult result) {
  char code[16];
  // Eight hex digits at least: -1 gives 0xFFFFFFFF, ten characters and the ending zero, within the
  // 16.
  std::snprintf(code, sizeof code, "0x%08X", unsigned(result));
  return code;
}

// ---- A host's own object, which the library reaches by name.

class HostObject final : public Object {
 public:
  // The wrapper holds its own reference for as long as it lives, so the host may release its
  // pointer after the call.
  explicit HostObject(KorvelDispatch* dispatch) : dispatch_(dispatch) { dispatch_->vtbl->AddRef(dispatch_); }
  ~HostObject() override { dispatch_->vtbl->Release(dispatch_); }
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;

  KorvelDispatch* dispatch() const { return dispatch_; }

  Variant getProperty(StringView name) override { return invoke(name, KORVEL_DISPATCH_PROPERTYGET, {}); }
  void putProperty(StringView name, const Variant& value) override {
    // Objects are assigned by reference and other values by value, which a host sees in the flag.
    invoke(name, value.isObject() ? KORVEL_DISPATCH_PROPERTYPUTREF : KORVEL_DISPATCH_PROPERTYPUT, {&value, 1});
  }
  Variant call(StringView name, std::span<const Variant> args) override {
    return invoke(name, KORVEL_DISPATCH_METHOD, args);
  }

 private:
  // Looks the name up anew for each call, copies the arguments to C variants, and turns the host's
  // result code back into a Variant or a raised error. The CVariants free both arguments and
  // result on each way out, a raise included.
  Variant invoke(StringView name, uint16_t flags, std::span<const Variant> args) {
    const std::string text = toUtf8(name);
    int32_t dispid = 0;
    if (!KORVEL_SUCCEEDED(dispatch_->vtbl->GetIdOfName(dispatch_, text.c_str(), &dispid)))
      raise(ErrorNumber::MemberNotFound);
    CVariants c(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) toC(args[i], c.values[i]);
    CVariants result(1);
    KorvelError error{};
    const KorvelResult r = dispatch_->vtbl->Invoke(dispatch_, dispid, flags, c.values.data(), uint32_t(args.size()),
                                                   &result.values[0], &error);
    // The host's own error keeps its number and description. Codes that stand for a known error
    // get that error's number, and the rest become 440 with the code in the text.
    switch (r) {
      case KORVEL_S_OK:
      case KORVEL_S_FALSE: return fromC(result.values[0]);
      case KORVEL_DISP_E_EXCEPTION: raise(error.number, error.description);
      case KORVEL_DISP_E_MEMBERNOTFOUND: raise(ErrorNumber::MemberNotFound);
      case KORVEL_DISP_E_TYPEMISMATCH: raise(ErrorNumber::TypeMismatch);
      case KORVEL_DISP_E_BADPARAMCOUNT: raise(library::WrongArgumentCount, "Wrong number of arguments");
      default: raise(kAutomationError, "The host's object failed " + text + " with " + resultText(r));
    }
  }

  KorvelDispatch* dispatch_;
};

// ---- A control's dispatch object.

// Reports each event to a C sink, and brings back what it left in the arguments.
class CSink final : public library::EventSink {
 public:
  explicit CSink(KorvelEventSink* sink) : sink_(sink) { sink_->vtbl->AddRef(sink_); }
  ~CSink() override { sink_->vtbl->Release(sink_); }

  // The sink gets C copies it may change. They are read back only after it succeeded, so a failing
  // sink leaves the control's arguments as they were; LeaveCell's row comes back this way.
  void Invoke(Long dispid, StringView name, library::Arguments& args) override {
    CVariants c(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) toC(args[i], c.values[i]);
    const std::string text = toUtf8(name);
    KorvelResult result = KORVEL_S_OK;
    try {
      result = sink_->vtbl->Invoke(sink_, dispid, text.c_str(), c.values.data(), uint32_t(c.values.size()));
    } catch (...) {
      // A C++ host's sink may throw; the control's own handling sees an error.
      raise(kInternalError, std::string(kInternalErrorText) + ": the event sink of " + text + " threw " + thrownText());
    }
    if (!KORVEL_SUCCEEDED(result))
      raise(kAutomationError, "The event sink of " + text + " failed with " + resultText(result));
    for (std::size_t i = 0; i < args.size(); ++i) args[i] = fromC(c.values[i]);
  }

 private:
  KorvelEventSink* sink_;
};

struct Dispatch : Counted {
  Face<KorvelDispatch, Dispatch> face;
  Face<KorvelUnknown, Dispatch> unknown;  // the object's identity, with functions of its own type
  std::atomic<uint32_t> refs{1};
  library::LateBoundRef object;
  // A view, not a copy: the class identity it comes from has to outlive this object. Empty when
  // toC made the object, and then advise accepts just the default source.
  StringView eventIid;
  // Calls under way: a last release inside one (an event handler letting go)
  // ends the object only once they have returned.
  int busy = 0;
  bool released = false;
};

Dispatch* of(KorvelDispatch* self) { return &ownerOf<Dispatch>(self); }
Dispatch* ofUnknown(KorvelUnknown* self) { return &ownerOf<Dispatch>(self); }

// Both faces answer for both interfaces, each with the same pointers.
KorvelResult queryDispatch(Dispatch& d, const KorvelGuid* iid, void** out) {
  if (!out) return KORVEL_E_POINTER;
  *out = nullptr;
  // Asking for IUnknown gives the same address through either face, so a host can compare two such
  // pointers to see whether they are one object.
  if (same(iid, KORVEL_IID_IUNKNOWN)) *out = &d.unknown.face;
  else if (same(iid, KORVEL_IID_IDISPATCH)) *out = &d.face.face;
  else return KORVEL_E_NOINTERFACE;
  ++d.refs;
  return KORVEL_S_OK;
}

uint32_t releaseDispatch(Dispatch& d) {
  const uint32_t left = --d.refs;
  if (left == 0) {
    if (d.busy) d.released = true;
    else delete &d;
  }
  return left;
}

KorvelResult dispatchQuery(KorvelDispatch* self, const KorvelGuid* iid, void** out) {
  return queryDispatch(*of(self), iid, out);
}
uint32_t dispatchAddRef(KorvelDispatch* self) { return ++of(self)->refs; }
uint32_t dispatchRelease(KorvelDispatch* self) { return releaseDispatch(*of(self)); }
KorvelResult unknownQuery(KorvelUnknown* self, const KorvelGuid* iid, void** out) {
  return queryDispatch(*ofUnknown(self), iid, out);
}
uint32_t unknownAddRef(KorvelUnknown* self) { return ++ofUnknown(self)->refs; }
uint32_t unknownRelease(KorvelUnknown* self) { return releaseDispatch(*ofUnknown(self)); }
const KorvelUnknownVtbl kDispatchUnknownVtbl = {unknownQuery, unknownAddRef, unknownRelease};

KorvelResult getIdOfName(KorvelDispatch* self, const char* name, int32_t* dispid) {
  if (!name || !dispid) return KORVEL_E_POINTER;
  try {
    *dispid = of(self)->object->GetIdOfName(fromUtf8(name));
    return KORVEL_S_OK;
  } catch (const Error& e) {
    return e.number() == ErrorNumber::MemberNotFound ? KORVEL_DISP_E_UNKNOWNNAME : KORVEL_E_FAIL;
  } catch (const std::bad_alloc&) {
    return KORVEL_E_OUTOFMEMORY;
  } catch (...) {
    return KORVEL_E_FAIL;
  }
}

// The accessor flags ask for that the member has, the method first.
library::Access accessFor(const library::LateBound& object, Long dispid, uint16_t flags) {
  using library::Access;
  // A host may combine flags. METHOD with PROPERTYGET gives the method if the id has one and the
  // getter if not; with both put flags the by-reference one is tried first.
  const std::pair<uint16_t, Access> order[] = {{KORVEL_DISPATCH_METHOD, Access::Method},
                                               {KORVEL_DISPATCH_PROPERTYGET, Access::PropertyGet},
                                               {KORVEL_DISPATCH_PROPERTYPUTREF, Access::PropertySetRef},
                                               {KORVEL_DISPATCH_PROPERTYPUT, Access::PropertyLet}};
  for (const auto& [flag, access] : order) {
    if (!(flags & flag)) continue;
    for (const auto& m : object.Members())
      if (m.dispid == dispid && m.access == access) return access;
  }
  raise(ErrorNumber::MemberNotFound);
}

// Nested calls stack up in busy: with two under way the inner guard brings it to 1 and leaves the
// object, and the outer one brings it to 0 and deletes it if it was released.
struct BusyGuard {
  explicit BusyGuard(Dispatch& d) : d(d) { ++d.busy; }
  ~BusyGuard() {
    if (--d.busy == 0 && d.released) delete &d;
  }
  Dispatch& d;
};

KorvelResult invoke(KorvelDispatch* self, int32_t dispid, uint16_t flags, KorvelVariant* args, uint32_t count,
                    KorvelVariant* result, KorvelError* error) {
  if (count && !args) return KORVEL_E_POINTER;
  Dispatch& d = *of(self);
  // Taken before the try, so it ends after the result has been converted or the failure reported,
  // when nothing touches d any more.
  BusyGuard busy(d);
  try {
    library::Arguments in;
    for (uint32_t i = 0; i < count; ++i) in.push_back(fromC(args[i]));
    const library::Arguments passed = in;
    Variant out = d.object->Invoke(dispid, accessFor(*d.object, dispid, flags), in);
    // Only what the member wrote back replaces the caller's arguments.
    for (uint32_t i = 0; i < count; ++i)
      if (!(in[i] == passed[i])) {
        // Converted before the old value is cleared: if toC throws, the caller's argument is still
        // whole.
        KorvelVariant written{};
        toC(in[i], written);
        KorvelVariantClear(&args[i]);
        args[i] = written;
      }
    // Overwrites the result without clearing it, so the caller passes one that holds nothing to
    // free.
    if (result) toC(out, *result);
    return KORVEL_S_OK;
  } catch (...) {
    return currentFailure(error);
  }
}

KorvelResult advise(KorvelDispatch* self, const KorvelGuid* eventIid, KorvelEventSink* sink, uint32_t* cookie) {
  if (!sink || !cookie) return KORVEL_E_POINTER;
  Dispatch& d = *of(self);
  // A null id means the default source. A given one must be the class's event interface, and is
  // refused when none is known.
  if (eventIid && (d.eventIid.empty() || !sameGuid(*eventIid, d.eventIid))) return KORVEL_CONNECT_E_NOCONNECTION;
  try {
    *cookie = uint32_t(d.object->Advise(std::make_shared<CSink>(sink)));
    return KORVEL_S_OK;
  } catch (...) {
    return currentFailure(nullptr);
  }
}

KorvelResult unadvise(KorvelDispatch* self, uint32_t cookie) {
  try {
    of(self)->object->Unadvise(Long(cookie));
    return KORVEL_S_OK;
  } catch (const Error&) {
    return KORVEL_CONNECT_E_NOCONNECTION;
  } catch (...) {
    return currentFailure(nullptr);
  }
}

const KorvelDispatchVtbl kDispatchVtbl = {dispatchQuery, dispatchAddRef, dispatchRelease, getIdOfName,
                                          invoke,        advise,         unadvise};

// The object starts with one reference, which goes to the caller. Both faces must be attached
// before the pointer leaves here.
KorvelDispatch* newDispatch(library::LateBoundRef object, StringView eventIid) {
  auto* d = new Dispatch;
  attach(d->face, &kDispatchVtbl, d);
  attach(d->unknown, &kDispatchUnknownVtbl, d);
  d->object = std::move(object);
  d->eventIid = eventIid;
  return &d->face.face;
}

// ---- Class factories.

struct Factory : Counted {
  Face<KorvelClassFactory, Factory> face;
  std::atomic<uint32_t> refs{1};
  const server::RegisteredClass* cls;
};

Factory* of(KorvelClassFactory* self) { return &ownerOf<Factory>(self); }

KorvelResult factoryQuery(KorvelClassFactory* self, const KorvelGuid* iid, void** out);
uint32_t factoryAddRef(KorvelClassFactory* self) { return ++of(self)->refs; }
uint32_t factoryRelease(KorvelClassFactory* self) {
  Factory* f = of(self);
  const uint32_t left = --f->refs;
  if (left == 0) delete f;
  return left;
}

KorvelResult createInstance(KorvelClassFactory* self, KorvelUnknown* outer, const KorvelGuid* iid, void** out) {
  if (!out) return KORVEL_E_POINTER;
  *out = nullptr;
  if (outer) return KORVEL_CLASS_E_NOAGGREGATION;
  if (!same(iid, KORVEL_IID_IUNKNOWN) && !same(iid, KORVEL_IID_IDISPATCH)) return KORVEL_E_NOINTERFACE;
  try {
    // A headless container of its own, which the control's object keeps.
    auto form = std::make_shared<headless::Form>();
    const server::RegisteredClass& cls = *of(self)->cls;
    server::CreatedControl created = cls.create(form->newPlacement(), form);
    // The count is 1 here, 2 with the query and back to 1 with the release, and that one is the
    // caller's. If the query failed, the release destroys the object.
    KorvelDispatch* object = newDispatch(std::move(created.object), cls.identity.eventInterfaceIid);
    const KorvelResult result = object->vtbl->QueryInterface(object, iid, out);
    object->vtbl->Release(object);
    return result;
  } catch (...) {
    return currentFailure(nullptr);
  }
}

KorvelResult lockServer(KorvelClassFactory*, int32_t lock) {
  if (lock) {
    ++serverLocks;
    return KORVEL_S_OK;
  }
  // An unlock with none held would leave the library never unloadable.
  long held = serverLocks;
  // Another thread may change the count between reading and writing. A failed exchange puts the
  // current value in held, and the test for zero runs again.
  do {
    if (held <= 0) return KORVEL_E_UNEXPECTED;
  } while (!serverLocks.compare_exchange_weak(held, held - 1));
  return KORVEL_S_OK;
}

const KorvelClassFactoryVtbl kFactoryVtbl = {factoryQuery, factoryAddRef, factoryRelease, createInstance, lockServer};

KorvelResult factoryQuery(KorvelClassFactory* self, const KorvelGuid* iid, void** out) {
  if (!out) return KORVEL_E_POINTER;
  *out = nullptr;
  if (!same(iid, KORVEL_IID_IUNKNOWN) && !same(iid, KORVEL_IID_ICLASSFACTORY)) return KORVEL_E_NOINTERFACE;
  factoryAddRef(self);
  *out = self;
  return KORVEL_S_OK;
}

}  // namespace

KorvelClassFactory* NewClassFactory(const server::RegisteredClass& cls) {
  auto* f = new Factory;
  attach(f->face, &kFactoryVtbl, f);
  f->cls = &cls;
  return &f->face.face;
}

// Fills out with a value the receiver owns: strings are copied and objects carry a reference of
// their own. What out held before is overwritten, not freed.
void toC(const Variant& value, KorvelVariant& out) {
  out = KorvelVariant{};
  switch (value.type()) {
    case Variant::Type::Empty: out.vt = KORVEL_VT_EMPTY; return;
    case Variant::Type::Null: out.vt = KORVEL_VT_NULL; return;
    case Variant::Type::Integer: out.vt = KORVEL_VT_I2, out.value.iVal = *value.get_if<Integer>(); return;
    case Variant::Type::Long: out.vt = KORVEL_VT_I4, out.value.lVal = *value.get_if<Long>(); return;
    case Variant::Type::LongLong: out.vt = KORVEL_VT_I8, out.value.llVal = *value.get_if<LongLong>(); return;
    case Variant::Type::Single: out.vt = KORVEL_VT_R4, out.value.fltVal = *value.get_if<Single>(); return;
    case Variant::Type::Double: out.vt = KORVEL_VT_R8, out.value.dblVal = *value.get_if<Double>(); return;
    case Variant::Type::Boolean: out.vt = KORVEL_VT_BOOL, out.value.boolVal = value.get_if<Boolean>()->value; return;
    case Variant::Type::String:
      // A string that cannot be set counts as lack of memory, which currentFailure reports as
      // such.
      if (!KORVEL_SUCCEEDED(KorvelVariantSetString(&out, toUtf8(*value.get_if<String>()).c_str()))) throw std::bad_alloc();
      return;
    case Variant::Type::Bytes: raise(ErrorNumber::TypeMismatch, "Byte arrays cannot cross the C interface");
    case Variant::Type::Object: break;
  }
  const ObjectRef& object = *value.get_if<ObjectRef>();
  // No object crosses as a dispatch with a null pointer, since out was zeroed above, and fromC
  // reads it back as an empty reference.
  if (!object) {
    out.vt = KORVEL_VT_DISPATCH;
    return;
  }
  // An object that came from the host goes back as the host's own pointer, not as a wrapper round
  // a wrapper.
  if (auto host = std::dynamic_pointer_cast<HostObject>(object)) {
    out.vt = KORVEL_VT_DISPATCH;
    out.value.dispatch = host->dispatch();
    out.value.dispatch->vtbl->AddRef(out.value.dispatch);
    return;
  }
  if (auto control = std::dynamic_pointer_cast<library::LateBound>(object)) {
    // A control's object the host passed in: its events are advised with
    // the default source, the class being unknown here.
    out.vt = KORVEL_VT_DISPATCH;
    // Makes a new Dispatch each time, so the same control can reach the host under different
    // pointers.
    out.value.dispatch = newDispatch(control, {});
    return;
  }
  // Any other object travels in a Holder, which the host can keep and pass back; fromC then takes
  // the same object out again.
  auto* holder = new Holder;
  attach(holder->face, &kHolderVtbl, holder);
  holder->object = object;
  out.vt = KORVEL_VT_UNKNOWN;
  out.value.unknown = &holder->face.face;
}

Variant fromC(const KorvelVariant& value) {
  switch (value.vt) {
    case KORVEL_VT_EMPTY: return Variant();
    case KORVEL_VT_NULL: return Variant(Null{});
    case KORVEL_VT_I2: return Variant(Integer(value.value.iVal));
    case KORVEL_VT_I4: return Variant(Long(value.value.lVal));
    case KORVEL_VT_I8: return Variant(LongLong(value.value.llVal));
    case KORVEL_VT_R4: return Variant(Single(value.value.fltVal));
    case KORVEL_VT_R8: return Variant(Double(value.value.dblVal));
    case KORVEL_VT_BOOL: return Variant(Boolean(value.value.boolVal));
    case KORVEL_VT_BSTR: return Variant(fromUtf8(value.value.strVal ? value.value.strVal : ""));
    case KORVEL_VT_DISPATCH: {
      KorvelDispatch* object = value.value.dispatch;
      if (!object) return Variant(ObjectRef());
      // The library's own object is unwrapped, so the call works on the control directly and not
      // through its C interface.
      if (object->vtbl == &kDispatchVtbl) return Variant(ObjectRef(of(object)->object));
      return Variant(ObjectRef(std::make_shared<HostObject>(object)));
    }
    case KORVEL_VT_UNKNOWN: {
      KorvelUnknown* object = value.value.unknown;
      if (!object) return Variant(ObjectRef());
      if (object->vtbl == &kDispatchUnknownVtbl) return Variant(ObjectRef(ofUnknown(object)->object));
      if (object->vtbl == &kHolderVtbl) return Variant(ownerOf<Holder>(object).object);
      raise(ErrorNumber::TypeMismatch, "Only the library's own objects cross as an unknown");
    }
  }
  raise(ErrorNumber::TypeMismatch, "A variant of type " + std::to_string(value.vt) + " cannot be passed");
}

// The number and text go to error, if given, cut to fit its buffer. The result code is a coarser
// answer: 450 gives BADPARAMCOUNT, while a grid error such as 381 gives EXCEPTION.
KorvelResult failure(KorvelError* error, Long number, const std::string& description) {
  if (error) {
    error->number = number;
    std::snprintf(error->description, sizeof error->description, "%s", description.c_str());
  }
  switch (number) {
    case ErrorNumber::MemberNotFound: return KORVEL_DISP_E_MEMBERNOTFOUND;
    case library::WrongArgumentCount: return KORVEL_DISP_E_BADPARAMCOUNT;
    case ErrorNumber::TypeMismatch: return KORVEL_DISP_E_TYPEMISMATCH;
    case ErrorNumber::OutOfMemory: return KORVEL_E_OUTOFMEMORY;
    default: return KORVEL_DISP_E_EXCEPTION;
  }
}

// For use inside a catch block: the rethrow sorts the current exception by type, and without one
// it would end the program. An Error keeps its number, and an unknown type becomes 51 with its
// name in the text.
KorvelResult currentFailure(KorvelError* error) {
  try {
    throw;
  } catch (const Error& e) {
    return failure(error, e.number(), e.description());
  } catch (const std::bad_alloc&) {
    return failure(error, ErrorNumber::OutOfMemory, standardDescription(ErrorNumber::OutOfMemory));
  } catch (...) {
    return failure(error, kInternalError, std::string(kInternalErrorText) + ": " + thrownText());
  }
}

}  // namespace korvel::component
