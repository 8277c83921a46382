/*
 * Turns grid events into lines of a text pane, folding quick repeats into a count on the line
 * already there. The grid classes pass a name and a details callback to EventLog::event, which
 * either counts the event or appends a line. runs_ mirrors the last lines of the pane, newest at
 * the back, so flush can pair the two from the end; add clears it because its own line breaks that
 * pairing.
 */
#include "apps/demo/event_log.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace korvel::demo {

namespace {

QString q(const String& text) { return QString::fromStdU16String(text); }
QString quoted(const String& text) { return '"' + q(text) + '"'; }

}  // namespace

EventLog::EventLog(QPlainTextEdit& pane) : pane_(pane) {
  pane_.setMaximumBlockCount(MaxLines);
  clock_.start();
  refresh_.setSingleShot(true);
  refresh_.setInterval(RefreshMs);
  QObject::connect(&refresh_, &QTimer::timeout, &pane_, [this] { flush(); });
}

void EventLog::add(const QString& line) {
  // Pending counts are written first, since clearing runs_ forgets them.
  flush();
  runs_.clear();
  pane_.appendPlainText(line);
}

void EventLog::event(std::string_view name, const std::function<QString()>& details) {
  qint64 now = clock_.elapsed();
  // Only the name is compared, so EnterCell for another cell joins the first one's line. Time is
  // measured from the run's latest event: with events at 0, 200 and 400 ms, the third comes 200 ms
  // after the second and all three share a line.
  for (Run& run : runs_)
    if (run.event == name && now - run.lastAt < RefreshMs) {
      ++run.count;
      run.lastAt = now;
      // A running timer is left alone; restarting it at each event would hold the count back for
      // as long as a burst lasts.
      if (!refresh_.isActive()) refresh_.start();
      return;
    }
  // Must precede the erase below, after which the oldest run's count could no longer reach its
  // line.
  flush();
  if (runs_.size() == RunsKept) runs_.erase(runs_.begin());
  runs_.push_back({name, details ? details() : QString::fromUtf8(name.data(), qsizetype(name.size())), 1, 1, now});
  pane_.appendPlainText(runs_.back().line);
}

void EventLog::flush() {
  refresh_.stop();
  QTextBlock block = pane_.document()->lastBlock();
  for (auto run = runs_.rbegin(); run != runs_.rend() && block.isValid(); ++run, block = block.previous()) {
    if (run->count == run->shown) continue;
    QTextCursor line(block);
    // Selects the whole line so that insertText replaces it, older count included. A count of 3
    // reads "(and 2 more)", as the line itself stands for the first.
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.insertText(QString("%1 (and %2 more)").arg(run->line).arg(run->count - 1));
    run->shown = run->count;
  }
}

void EnhancedGridLog::Click() { log_.event("VerazerOvoz1.Click"); }

void EnhancedGridLog::EnterCell(String& Text, OLE_COLOR&, OLE_COLOR&, Long& row, Long& Column) {
  log_.event("VerazerOvoz1.EnterCell", [&] { return QString("VerazerOvoz1.EnterCell row=%1 col=%2 text=%3").arg(row).arg(Column).arg(quoted(Text)); });
}

// The pointer raises one for every move; the log tells each cell once.
void EnhancedGridLog::MouseOver(Long& row, Long& col, String& Text) {
  if (row == overRow_ && col == overCol_) return;
  overRow_ = row;
  overCol_ = col;
  log_.event("VerazerOvoz1.MouseOver", [&] { return QString("VerazerOvoz1.MouseOver row=%1 col=%2 text=%3").arg(row).arg(col).arg(quoted(Text)); });
}

void EnhancedGridLog::DblClick() { log_.event("VerazerOvoz1.DblClick"); }

void EnhancedGridLog::LeaveCell(Long& PreviousRow, Long& PreviousCol) {
  log_.event("VerazerOvoz1.LeaveCell", [&] { return QString("VerazerOvoz1.LeaveCell row=%1 col=%2").arg(PreviousRow).arg(PreviousCol); });
}

void EnhancedGridLog::Scroll() { log_.event("VerazerOvoz1.Scroll"); }

void RecordGridLog::event(std::string_view name, const std::function<QString()>& details) {
  if (counting_ >= 0) ++counting_;
  else log_.event(name, details);
}

void RecordGridLog::counted(const QString& what, const std::function<void()>& step) {
  counting_ = 0;
  // Ends the counting even when step throws. It outlives the add below, so counting_ still holds
  // the total there.
  struct Listing {
    long& counting;
    ~Listing() { counting = -1; }
  } listing{counting_};
  step();
  log_.add(QString("%1: %2 events of Tessel1").arg(what).arg(counting_));
}

void RecordGridLog::Click() { event("Tessel1.Click"); }

void RecordGridLog::EnterCell(Long& Rowsel, Long& Colsel, String& value) {
  event("Tessel1.EnterCell", [&] { return QString("Tessel1.EnterCell row=%1 col=%2 value=%3").arg(Rowsel).arg(Colsel).arg(quoted(value)); });
}

void RecordGridLog::DblClick() { event("Tessel1.DblClick"); }
void RecordGridLog::LeaveCell() { event("Tessel1.LeaveCell"); }
void RecordGridLog::RowColChange() { event("Tessel1.RowColChange"); }

void RecordGridLog::CellComboBoxClick(Long& ColIndex, String& value) {
  event("Tessel1.CellComboBoxClick", [&] { return QString("Tessel1.CellComboBoxClick col=%1 value=%2").arg(ColIndex).arg(quoted(value)); });
}

void RecordGridLog::CellComboBoxChange(Long& ColIndex) {
  event("Tessel1.CellComboBoxChange", [&] { return QString("Tessel1.CellComboBoxChange col=%1").arg(ColIndex); });
}

void RecordGridLog::CellCheckBoxClick(Long& ColIndex, Integer& value) {
  event("Tessel1.CellCheckBoxClick", [&] { return QString("Tessel1.CellCheckBoxClick col=%1 value=%2").arg(ColIndex).arg(value); });
}

}  // namespace korvel::demo
