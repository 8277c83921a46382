// The enhanced grid driven from C++ on a headless form: cells set by the
// program, a query's records bound to it, a click as a person would make one,
// and the grid saved as a worksheet. Run it where customers.db lies
// (korvel sample --db customers.db writes one).
#include <cstdio>

#include <korvel/grid/VerazerOvoz.h>
#include <korvel/platform/data/database.h>
#include <korvel/platform/headless/form.h>

using namespace korvel;

struct Host : VerazerOvozEvents {
  void LeaveCell(Long& row, Long& col) override { std::printf("left cell %d, %d\n", int(row), int(col)); }
};

int main() {
  headless::Form form;
  auto& grid = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  Host host;
  grid.setEvents(&host);

  grid.put_Cols(4);
  grid.put_Rows(10);
  grid.put_TextMatrix(1, 1, u"Zoë");
  grid.put_BorderStyle(1);

  DatabaseRef db = OpenSqliteDatabase(u"customers.db");
  grid.putref_RecordSet(db->OpenRecordset(u"SELECT * FROM customers"));

  headless::Driver user(form);
  user.clickCell(grid.grid(), 2, 1);      // as a person would
  user.clickCell(grid.grid(), 3, 1);

  grid.SaveAllToExcel(u"customers.xls");
  std::printf("%d rows, %d columns saved to customers.xls\n", int(grid.get_Rows()), int(grid.get_Cols()));
}
