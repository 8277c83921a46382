// The enhanced grid reached late-bound, by member name through its member
// table, as a host with no typed view of it calls it.
#include <cstdio>

#include <korvel/grid/VerazerOvoz.h>
#include <korvel/library/dispatch.h>
#include <korvel/platform/base/text.h>
#include <korvel/platform/headless/form.h>

using namespace korvel;

int main() {
  headless::Form form;
  auto& grid = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);

  library::Dispatcher<VerazerOvoz> late(grid, VerazerOvozMembers());
  late.putProperty(u"Rows", Long(20));
  const Variant column[] = {Long(0)};
  late.call(u"RenumberGrid", column);

  std::printf("%d rows, numbered up to%s\n", int(late.getProperty(u"Rows").toLong()),
              toUtf8(grid.get_TextMatrix(19, 0)).c_str());
}
