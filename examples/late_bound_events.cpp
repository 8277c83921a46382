// A record grid made by its programmatic identifier and driven late-bound,
// its events heard by a sink, as a scripting host drives it.
#include <cstdio>

#include <korvel/platform/base/text.h>
#include <korvel/platform/headless/form.h>
#include <korvel/server/class_registry.h>

using namespace korvel;

struct Sink : library::EventSink {
  void Invoke(Long /*dispid*/, StringView name, library::Arguments& args) override {
    if (name == u"EnterCell") args[2] = u"seen";  // Rowsel, Colsel, value: all by reference
  }
};

int main() {
  headless::Form form;
  server::CreatedControl made = server::CreateControl(u"Korvel.Tessel", form.newPlacement());
  library::LateBound& records = *made.object;

  records.put(u"Cols", {}, Long(4));
  records.put(u"TextMatrix", {Long(1), Long(2)}, String(u"Zoë"));  // the indexes, then the value
  Variant text = records.get(u"textmatrix", {Long(1), Long(2)});
  library::Arguments hide{Long(2), True};
  records.Invoke(records.GetIdOfName(u"HideCol"), library::Access::PropertyLet, hide);

  Long cookie = records.Advise(std::make_shared<Sink>());
  headless::Driver(form).clickCell(made.grid, 1, 1);  // LeaveCell, RowColChange, EnterCell, Click
  records.Unadvise(cookie);

  std::printf("cell (1, 2) holds %s; column 2 hidden: %s\n", toUtf8(text.toString()).c_str(),
              records.get(u"HideCol", {Long(2)}).toString() == u"True" ? "yes" : "no");
}
