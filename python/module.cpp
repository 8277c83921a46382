// The extension korvel._korvel: the classes and functions the package korvel
// offers (korvel/__init__.py holds its Python half: the error classes).
#include <pybind11/stl.h>

#include "korvel/export/grid_text.h"
#include "korvel/export/xlsx_export.h"
#include "korvel/server/virtual_rows_interface.h"
#include "python/driver.h"
#include "python/errors.h"
#include "python/form_observations.h"
#include "python/recordset.h"
#include "python/values.h"
#ifdef KORVEL_PYTHON_WINDOW
#include "python/window_form.h"
#endif

namespace korvel::python {
namespace {

// The constructor and the setter both pass through refValue, so r.value = x is held to the same
// rule as Ref(x).
void bindValues(py::module_& m) {
  py::class_<Ref>(m, "Ref",
                  "A by-reference argument: value is what the member or the sink left there. It holds a plain "
                  "value, never another Ref (TypeError).")
      .def(py::init([](py::object value) { return Ref{refValue(std::move(value))}; }), py::arg("value") = py::none())
      .def_property(
          "value", [](const Ref& r) { return r.value; }, [](Ref& r, py::object value) { r.value = refValue(value); })
      .def("__repr__", [](const Ref& r) { return "Ref(" + py::repr(r.value).cast<std::string>() + ")"; });
}

// pybind11 must know a base class before a class derived from it is registered, so Object comes
// before Database and Control. The three share the shared_ptr holder, since a derived class's
// holder has to match its base's.
void bindObjects(py::module_& m) {
  // Python calls __getattr__ only after its normal lookup fails, so a name bound on the class,
  // such as advise or form, hides a control's member of that name when read. __setattr__ gets
  // every assignment. Both methods are virtual, so Control inherits these entries and still
  // answers with its own versions.
  py::class_<ObjectHandle, std::shared_ptr<ObjectHandle>>(m, "Object", "An object of the library, by property name.")
      .def("__getattr__", &ObjectHandle::getAttribute)
      .def("__setattr__", &ObjectHandle::setAttribute);

  py::class_<DatabaseHandle, ObjectHandle, std::shared_ptr<DatabaseHandle>>(m, "Database",
                                                                            "An open SQLite database.")
      .def("Execute", &DatabaseHandle::Execute, py::arg("sql"), "Runs a statement that returns no records.")
      .def("OpenRecordset", &DatabaseHandle::OpenRecordset, py::arg("sql"),
           "A recordset over the query's result, on its first record.");
  bindRecordset(m);
  m.def("open_database", &openDatabase, py::arg("path"), py::arg("create") = false,
        "Opens an SQLite file; without create it must exist (53).");

  // Without __iter__ Python would fall back on __getitem__ and try the indexes 0, 1, 2 and so on;
  // bound to iterate, a for loop or list() raises TypeError instead.
  py::class_<IndexedProperty>(m, "IndexedProperty", "A property with indexes: read and write it as p[i] or p[i, j].")
      .def("__getitem__", &IndexedProperty::get)
      .def("__setitem__", &IndexedProperty::set)
      .def("__iter__", &IndexedProperty::iterate);
  // call takes the raw positional and keyword arguments, so pybind11 lets any through and
  // BoundMethod::call does the checking.
  py::class_<BoundMethod>(m, "Method", "A control's method; a Ref argument receives its by-reference value.")
      .def("__call__", &BoundMethod::call);

  // __dir__ replaces Python's own listing, so dir(control) shows the control's members and leaves
  // out advise, unadvise and the other names bound here.
  py::class_<Control, ObjectHandle, std::shared_ptr<Control>>(
      m, "Control", "A control, late-bound: its properties and methods are attributes, in any case.")
      .def("__dir__", &Control::memberNames)
      .def("__repr__", &Control::repr)
      .def("advise", &Control::advise, py::arg("sink"),
           "Advises a sink; its methods named after the events hear them, every argument a Ref. "
           "Returns the cookie unadvise takes.")
      .def("unadvise", &Control::unadvise, py::arg("cookie"), "Stops delivery to that sink at once.")
      .def_property_readonly("form", &Control::form,
                             "The form, headless or window, the control is on (None for one not created here).")
      .def(
          "virtual_rows",
          [](const Control& c) {
            // The base class holds the object under a more general type; Control's constructor
            // gave it a late-bound one, so the cast gets that back.
            return wrap(server::VirtualRowsOf(std::dynamic_pointer_cast<library::LateBound>(c.object())));
          },
          "The control's virtual rows interface: ShowVirtual shows a query's records a window at a time.");
}

void bindForm(py::module_& m) {
  py::class_<headless::Form, std::shared_ptr<headless::Form>> form(
      m, "Form", "A headless form: places controls and records what a person would have seen.");
  // Each read of form.driver makes a new DriverHandle. It shares ownership of the form, so a
  // driver the script keeps also keeps the form alive.
  form.def(py::init<>())
      .def_property_readonly("driver", [](std::shared_ptr<headless::Form> f) { return DriverHandle(std::move(f)); },
                             "A driver that acts on the form's controls as a user would.");
  // The return type is written out because the lambda would otherwise return the form by value,
  // not the form itself.
  bindObservations(form, [](headless::Form& f) -> headless::Form& { return f; });

  m.def("save_xlsx",
        [](const Control& control, py::handle path) {
          // The file channels are a temporary that lives until the whole call ends, so they
          // outlast the export. A control without a grid pointer raises InvalidCall from grid().
          SaveAllToXlsx(control.grid(), *NewPosixFileChannels(), pathOf(path, "path"));
        },
        py::arg("control"), py::arg("path"),
        "Writes every cell of the control's grid to an Office Open XML workbook (.xlsx), as korvel export --xlsx "
        "does; the file is replaced only once complete.");
  m.def("csv_text", [](const Control& control) { return gridText(control.grid(), TextForm::Csv); },
        py::arg("control"),
        "The grid's rows from the first column after the fixed ones as RFC 4180 CSV, as korvel export --csv "
        "prints them.");
  // The nullptr default shows in Python as None and reaches create as an empty pointer, which
  // makes it build a new form.
  m.def("create", &create, py::arg("class_id_or_prog_id"), py::arg("form") = nullptr,
        "Creates a control (\"Korvel.VerazerOvoz\", \"Korvel.Tessel\" or a class id) on the form, or on a new "
        "form of its own.");
}

void bindDriver(py::module_& m) {
  // These two take the raw Python object and convert it through stringOf, passing the argument's
  // name along, in place of pybind11's own string conversion.
  const auto text = [](DriverHandle& d, py::handle s) { d.type(stringOf(s, "text")); };
  const auto choose = [](DriverHandle& d, py::handle name) { d.chooseNextPopupItem(stringOf(name, "item_name")); };
  // Each method given a control finds its grid through gridOn, so a control of another form raises
  // InvalidCall. press_key takes the control by pointer and so accepts None; the others take a
  // reference, for which pybind11 refuses None.
  py::class_<DriverHandle>(m, "Driver", "Acts on a form's controls as a user would; positions are twips.")
      .def("move_mouse", &DriverHandle::moveMouse, py::arg("control"), py::arg("x"), py::arg("y"),
           py::arg("button") = 0)
      .def("click_at", &DriverHandle::clickAt, py::arg("control"), py::arg("x"), py::arg("y"),
           py::arg("button") = MouseButton::Left)
      .def("click_cell", &DriverHandle::clickCell, py::arg("control"), py::arg("row"), py::arg("col"),
           py::arg("button") = MouseButton::Left, "Clicks the middle of a visible cell (381 for one off screen).")
      .def("double_click_cell", &DriverHandle::doubleClickCell, py::arg("control"), py::arg("row"), py::arg("col"))
      .def("cell_center", &DriverHandle::cellCenter, py::arg("control"), py::arg("row"), py::arg("col"))
      .def("press_key", &DriverHandle::pressKey, py::arg("key_code"), py::arg("shift") = 0,
           py::arg("control") = nullptr, "A key in the focused window, or in the control's grid.")
      .def("type", text, py::arg("text"), "Characters typed into the focused window.")
      .def("scroll", &DriverHandle::scroll, py::arg("control"), py::arg("top_row"), py::arg("left_col"))
      .def("resize_col", &DriverHandle::resizeCol, py::arg("control"), py::arg("col"), py::arg("width"))
      .def("resize_row", &DriverHandle::resizeRow, py::arg("control"), py::arg("row"), py::arg("height"))
      .def("choose_next_popup_item", choose, py::arg("item_name"), "The next popup chooses that item.")
      .def("dismiss_next_popup", &DriverHandle::dismissNextPopup)
      .def("pump_messages", &DriverHandle::pumpMessages);
}

}  // namespace
}  // namespace korvel::python

PYBIND11_MODULE(_korvel, m) {
  using namespace korvel::python;
  translateErrors();
  bindValues(m);
  bindObjects(m);
  // The driver property bound here returns a type that bindDriver registers later. That works
  // because pybind11 looks the type up when the property is read, after the module has been set
  // up.
  bindForm(m);
  bindDriver(m);
#ifdef KORVEL_PYTHON_WINDOW
  // Depends on the same macro as the include of the window form's header, so the two must be
  // switched together.
  bindWindowForm(m);
#endif
}
