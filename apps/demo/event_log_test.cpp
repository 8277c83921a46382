#include "apps/demo/event_log.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "testing/qt/application.h"

namespace korvel::demo {
namespace {

// A load's burst of alternating events is three lines with their counts, not
// a line an event; what a person does afterwards gets lines of its own.
TEST(EventLog, ABurstOfTheSameEventsIsOneLineEachWithACount) {
  QPlainTextEdit pane;
  EventLog log(pane);
  RecordGridLog grid(log);
  for (Long r = 1; r <= 1000; ++r) {
    Long col = 1;
    String value;
    grid.LeaveCell();
    grid.RowColChange();
    grid.EnterCell(r, col, value);
  }
  log.flush();
  EXPECT_EQ(pane.toPlainText().toStdString(),
            "Tessel1.LeaveCell (and 999 more)\nTessel1.RowColChange (and 999 more)\n"
            "Tessel1.EnterCell row=1 col=1 value=\"\" (and 999 more)");
  log.add("Ready");
  grid.LeaveCell();
  EXPECT_EQ(pane.document()->blockCount(), 5);
}

TEST(EventLog, ThePaneKeepsTheLatestLinesOnly) {
  QPlainTextEdit pane;
  EventLog log(pane);
  for (int i = 0; i < EventLog::MaxLines + 500; ++i) log.add(QString::number(i));
  EXPECT_EQ(pane.document()->blockCount(), EventLog::MaxLines);
  EXPECT_EQ(pane.document()->lastBlock().text(), QString::number(EventLog::MaxLines + 499));
}

}  // namespace
}  // namespace korvel::demo
