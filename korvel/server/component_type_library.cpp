/*
 * Builds the description of both controls and their enumerations from the tables the controls
 * themselves use, so the library follows those tables.
 */
#include "korvel/server/component_type_library.h"

#include "korvel/grid/VerazerOvoz.h"
#include "korvel/grid/verazer_ovoz_identity.h"
#include "korvel/recordgrid/Tessel.h"
#include "korvel/recordgrid/tessel_identity.h"

namespace korvel::server {

namespace {

template <class Control>
library::CoClassInfo describeClass(const library::ClassInfo& cls, const library::MemberTable<Control>& members,
                                   const std::vector<library::EventInfo>& events) {
  // Keeps the address of cls, so the identity must outlive the description.
  return {&cls, library::describeInterface(cls.defaultInterface, cls.defaultInterfaceIid, members),
          library::describeEvents(cls, events)};
}

}  // namespace

const library::TypeLibraryInfo& KorvelTypeLibrary() {
  // Built on the first call; later calls return the same object, so references to it stay valid.
  static const library::TypeLibraryInfo library{
      {describeClass(VerazerOvozClass, VerazerOvozMembers(), VerazerOvozEventTable()),
       describeClass(TesselClass, TesselMembers(), TesselEventTable())},
      {&AutoFitEnum, &TesselGridLinesEnum, &TesselScrollBarEnum, &TesselSortEnum, &TesselColTypeEnum}};
  return library;
}

}  // namespace korvel::server
