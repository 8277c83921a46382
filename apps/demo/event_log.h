// The demo's event log: each event the two controls raise, one line as it
// arrives, in a pane of the form.
#pragma once

#include <QPlainTextEdit>
#include <QString>

#include "grid/verazer_ovoz_events.h"
#include "recordgrid/Tessel.h"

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

// The record grid's events, as "Tessel1.Name arguments". While the grid
// loads its records, which raises three for every cell it writes, they are
// counted and told in one line once the load is over.
class RecordGridLog final : public TesselEvents {
 public:
  RecordGridLog(EventLog& log, const Tessel& grid) : log_(log), grid_(grid) {}
  void Click() override;
  void EnterCell(Long& Rowsel, Long& Colsel, String& value) override;
  void DblClick() override;
  void LeaveCell() override;
  void RowColChange() override;
  void CellComboBoxClick(Long& ColIndex, String& value) override;
  void CellComboBoxChange(Long& ColIndex) override;
  void CellCheckBoxClick(Long& ColIndex, Integer& value) override;
  // Tells how many events the load just over raised.
  void loadEnded();

 private:
  void add(const QString& line);
  EventLog& log_;
  const Tessel& grid_;
  long duringLoad_ = 0;
};

}  // namespace korvel::demo
