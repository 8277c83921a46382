// The demo's event log: each event the two controls raise, one line as it
// arrives, in a pane of the form.
#pragma once

#include <functional>

#include <QPlainTextEdit>
#include <QString>

#include "korvel/grid/verazer_ovoz_events.h"
#include "korvel/recordgrid/tessel_events.h"

namespace korvel::demo {

class EventLog {
 public:
  explicit EventLog(QPlainTextEdit& pane) : pane_(pane) {}
  void add(const QString& line);
  const QPlainTextEdit& pane() const { return pane_; }

 private:
  QPlainTextEdit& pane_;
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
  void add(const QString& line);
  EventLog& log_;
  long counting_ = -1;  // events counted so far, or -1 when they are listed
};

}  // namespace korvel::demo
