#include "python/event_sink.h"

#include "korvel/platform/base/text.h"
#include "python/errors.h"
#include "python/values.h"

namespace korvel::python {

void PythonSink::Invoke(Long, StringView name, library::Arguments& args) {
  const py::object handler = py::getattr(sink_, py::str(toUtf8(name)), py::none());
  if (handler.is_none()) return;
  py::tuple refs(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) refs[i] = py::cast(Ref{toPython(args[i])});
  try {
    handler(*refs);
  } catch (py::error_already_set& error) {
    rethrowPythonError(error);
  }
  library::Arguments back;
  back.reserve(args.size());
  for (py::handle ref : refs) back.push_back(fromPython(ref));
  args = std::move(back);
}

}  // namespace korvel::python
