/*
 * Delivers a control's event to the sink's method of that name and brings the arguments it changed
 * back to the control; a method that is missing or None is passed over silently.
 */
#include "python/event_sink.h"

#include "korvel/platform/base/text.h"
#include "python/errors.h"
#include "python/values.h"

namespace korvel::python {

void PythonSink::Invoke(Long, StringView name, library::Arguments& args) {
  const std::string event = toUtf8(name);
  try {
    const py::object handler = py::getattr(sink_, py::str(event), py::none());
    if (handler.is_none()) return;
    py::tuple refs(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) refs[i] = py::cast(Ref{toPython(args[i])});
    handler(*refs);
    // Filled apart from args, so that a value that fails to convert leaves all of args as it was.
    library::Arguments back;
    back.reserve(args.size());
    for (std::size_t i = 0; i < refs.size(); ++i)
      back.push_back(fromPython(refs[i], "argument " + std::to_string(i + 1) + " of the event " + event));
    args = std::move(back);
  } catch (py::error_already_set& error) {
    rethrowFromSink(error, event);
  }
}

}  // namespace korvel::python
