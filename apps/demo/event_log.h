// The demo's event log: the events the two controls raise, in a pane of the
// form. An event that comes again within a moment of its line among the last
// few (a load raises LeaveCell, RowColChange and EnterCell for every cell)
// adds to that line's count, brought up to date a few times a second; the
// pane keeps the latest lines only.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include "korvel/grid/verazer_ovoz_events.h"
#include "korvel/recordgrid/tessel_events.h"

namespace korvel::demo {

class EventLog {
 public:
  static constexpr int MaxLines = 2000;
  static constexpr int RefreshMs = 250;   // how often a run's count is brought up to date
  static constexpr std::size_t RunsKept = 4;  // the last lines an event can add to

  explicit EventLog(QPlainTextEdit& pane);
  // A line of its own, which ends a run.
  void add(const QString& line);
  // The event of that name (a literal): one more in the count of its line
  // among the last few when it came there less than RefreshMs ago, else a new line of its details (its name when there
  // are none), made only then.
  void event(std::string_view name, const std::function<QString()>& details = {});
  // Brings the counts of the last lines up to date now.
  void flush();
  const QPlainTextEdit& pane() const { return pane_; }

 private:
  QPlainTextEdit& pane_;
  QTimer refresh_;
  struct Run {
    std::string_view event;
    QString line;  // of the run's first event
    long count, shown;
    qint64 lastAt;  // when it last came, in ms of the clock
  };
  QElapsedTimer clock_;
  std::vector<Run> runs_;  // the last lines, oldest first
};

// The enhanced grid's events, as "VerazerOvoz1.Name arguments".
class EnhancedGridLog final : public VerazerOvozEvents {
 public:
  explicit EnhancedGridLog(EventLog& log) : log_(log) {}
  void Click() override;
  void EnterCell(String& Text, OLE_COLOR& CellBackColor, OLE_COLOR& CellForeColor, Long& row, Long& Column) override;
  void MouseOver(Long& row, Long& col, String& Text) override;
  void DblClick() override;
  void LeaveCell(Long& PreviousRow, Long& PreviousCol) override;
  void Scroll() override;

 private:
  EventLog& log_;
  Long overRow_ = -1, overCol_ = -1;  // the cell MouseOver last named
};

// The record grid's events, as "Tessel1.Name arguments". While the form sets
// the grid up (a load raises three for every cell it writes) they are counted
// and told in one line.
class RecordGridLog final : public TesselEvents {
 public:
  explicit RecordGridLog(EventLog& log) : log_(log) {}
  void Click() override;
  void EnterCell(Long& Rowsel, Long& Colsel, String& value) override;
  void DblClick() override;
  void LeaveCell() override;
  void RowColChange() override;
  void CellComboBoxClick(Long& ColIndex, String& value) override;
  void CellComboBoxChange(Long& ColIndex) override;
  void CellCheckBoxClick(Long& ColIndex, Integer& value) override;
  // Runs the step with the events counted, then logs "what: N events".
  void counted(const QString& what, const std::function<void()>& step);

 private:
  void event(std::string_view name, const std::function<QString()>& details = {});
  EventLog& log_;
  long counting_ = -1;  // events counted so far, or -1 when they are listed
};

}  // namespace korvel::demo
