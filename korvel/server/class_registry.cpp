/*
 * Keeps the table of the component's classes and makes controls from it. CreateControl looks an
 * identifier up with FindClass and calls the entry's create, which places the control on the site
 * and wraps it in a late-bound object that is handed the owner. A name that matches no entry
 * raises 429.
 */
#include "korvel/server/class_registry.h"

#include "korvel/grid/verazer_ovoz_identity.h"
#include "korvel/library/member_table.h"
#include "korvel/recordgrid/tessel_identity.h"
#include "korvel/platform/base/text.h"
#include "korvel/server/late_bound_control.h"

namespace korvel::server {

namespace {

template <class Control>
CreatedControl create(ControlPlacement& site, std::shared_ptr<void> owner) {
  Control& control = placeControl<Control>(site, Control::DefaultWidth, Control::DefaultHeight, nullptr);
  return {LateBoundFor(control, std::move(owner)), control, control.grid()};
}

}  // namespace

const std::vector<RegisteredClass>& Classes() {
  // Built on the first call and kept to the program's end, so the references FindClass returns
  // stay good.
  static const std::vector<RegisteredClass> classes = {
      {VerazerOvozClass, VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight, create<VerazerOvoz>},
      {TesselClass, Tessel::DefaultWidth, Tessel::DefaultHeight, create<Tessel>},
  };
  return classes;
}

const RegisteredClass& FindClass(StringView classIdOrProgId) {
  for (const auto& c : Classes())
    if (library::sameName(c.identity.clsid, classIdOrProgId) ||
        library::sameName(library::progId(c.identity), classIdOrProgId))
      return c;
  raise(CannotCreateObject, "ActiveX component can't create object: the component has no class " +
                                toUtf8(classIdOrProgId));
}

CreatedControl CreateControl(StringView classIdOrProgId, ControlPlacement& site, std::shared_ptr<void> owner) {
  return FindClass(classIdOrProgId).create(site, std::move(owner));
}

}  // namespace korvel::server
