// The component's C objects behind korvel_component.h: a control's dispatch
// object, the class factory, the holder that lets other objects of the
// library cross the C interface, and the count of what is alive.
#pragma once

#include <atomic>

#include "korvel/platform/base/variant.h"
#include "korvel/server/class_registry.h"
#include "korvel/server/component/korvel_component.h"

namespace korvel::component {

// Objects and server locks alive; the library may go when both are 0.
extern std::atomic<long> liveObjects;
extern std::atomic<long> serverLocks;

// A new class factory with one reference.
KorvelClassFactory* NewClassFactory(const server::RegisteredClass& cls);

// A Variant as a C variant (objects with a new reference) and back; a value
// either side cannot hold raises 13.
void toC(const Variant& value, KorvelVariant& out);
Variant fromC(const KorvelVariant& value);

// The result code of a failure, its number and description written to error.
KorvelResult failure(KorvelError* error, Long number, const std::string& description);
// The same for the exception being handled.
KorvelResult currentFailure(KorvelError* error);

}  // namespace korvel::component
