#include "apps/demo/event_log.h"

namespace korvel::demo {

namespace {

QString q(const String& text) { return QString::fromStdU16String(text); }
QString quoted(const String& text) { return '"' + q(text) + '"'; }

}  // namespace

void EventLog::add(const QString& line) { pane_.appendPlainText(line); }

void EnhancedGridLog::Click() { log_.add("VerazerOvoz1.Click"); }

void EnhancedGridLog::EnterCell(String& Text, OLE_COLOR&, OLE_COLOR&, Long& row, Long& Column) {
  log_.add(QString("VerazerOvoz1.EnterCell row=%1 col=%2 text=%3").arg(row).arg(Column).arg(quoted(Text)));
}

// The pointer raises one for every move; the log tells each cell once.
void EnhancedGridLog::MouseOver(Long& row, Long& col, String& Text) {
  if (row == overRow_ && col == overCol_) return;
  overRow_ = row;
  overCol_ = col;
  log_.add(QString("VerazerOvoz1.MouseOver row=%1 col=%2 text=%3").arg(row).arg(col).arg(quoted(Text)));
}

void EnhancedGridLog::DblClick() { log_.add("VerazerOvoz1.DblClick"); }

void EnhancedGridLog::LeaveCell(Long& PreviousRow, Long& PreviousCol) {
  log_.add(QString("VerazerOvoz1.LeaveCell row=%1 col=%2").arg(PreviousRow).arg(PreviousCol));
}

void EnhancedGridLog::Scroll() { log_.add("VerazerOvoz1.Scroll"); }

void RecordGridLog::add(const QString& line) {
  if (counting_ >= 0) ++counting_;
  else log_.add(line);
}

void RecordGridLog::counted(const QString& what, const std::function<void()>& step) {
  counting_ = 0;
  struct Listing {
    long& counting;
    ~Listing() { counting = -1; }
  } listing{counting_};
  step();
  log_.add(QString("%1: %2 events of Tessel1").arg(what).arg(counting_));
}

void RecordGridLog::Click() { add("Tessel1.Click"); }

void RecordGridLog::EnterCell(Long& Rowsel, Long& Colsel, String& value) {
  add(QString("Tessel1.EnterCell row=%1 col=%2 value=%3").arg(Rowsel).arg(Colsel).arg(quoted(value)));
}

void RecordGridLog::DblClick() { add("Tessel1.DblClick"); }
void RecordGridLog::LeaveCell() { add("Tessel1.LeaveCell"); }
void RecordGridLog::RowColChange() { add("Tessel1.RowColChange"); }

void RecordGridLog::CellComboBoxClick(Long& ColIndex, String& value) {
  add(QString("Tessel1.CellComboBoxClick col=%1 value=%2").arg(ColIndex).arg(quoted(value)));
}

void RecordGridLog::CellComboBoxChange(Long& ColIndex) {
  add(QString("Tessel1.CellComboBoxChange col=%1").arg(ColIndex));
}

void RecordGridLog::CellCheckBoxClick(Long& ColIndex, Integer& value) {
  add(QString("Tessel1.CellCheckBoxClick col=%1 value=%2").arg(ColIndex).arg(value));
}

}  // namespace korvel::demo
