// The demo form: the record grid and the enhanced grid side by side on one Qt
// form, both loaded from one query, with menus that drive their methods and a
// pane listing their events as they arrive.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QComboBox>
#include <QImage>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "apps/demo/event_log.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/qt/form.h"
#include "korvel/recordgrid/Tessel.h"

namespace korvel::demo {

class DemoForm {
 public:
  // Needs a QApplication. Loads both grids; a query the database refuses raises
  // its error. Unattended, message boxes answer themselves (a screenshot run).
  DemoForm(DatabaseRef database, StringView sql, bool unattended, bool virtualRows = false);
  ~DemoForm();

  QWidget& window() { return form_.widget(); }
  qt::Form& form() { return form_; }
  VerazerOvoz& enhancedGrid() { return *enhanced_; }
  Tessel& recordGrid() { return *records_; }
  const QPlainTextEdit& eventLog() const { return *logPane_; }
  // The column of the record grid's check boxes, and of its combo boxes.
  Long checkBoxCol() const { return checkBoxCol_; }
  Long comboBoxCol() const { return comboBoxCol_; }
  // The host's own list laid over the enhanced grid's city column while it is edited.
  QComboBox* cityPicker() const { return cityPicker_; }

  // The whole form as it shows now.
  QImage screenshot();

 private:
  void loadRecordGrid(StringView sql);
  void loadEnhancedGrid(StringView sql);
  // Both grids in virtual mode: read-only, so without the form's own columns and editors.
  void showVirtual(StringView sql);
  void embedCityPicker();
  void addMenus(QMenuBar& bar);  // demo_menus.cpp
  // Runs a menu's step; an error it raises is shown in a message box and logged.
  void attempt(const std::function<void()>& step);

  qt::Form form_;
  DatabaseRef database_;
  QPlainTextEdit* logPane_ = nullptr;  // a child of the form's window
  std::unique_ptr<EventLog> log_;
  std::unique_ptr<EnhancedGridLog> enhancedLog_;
  std::unique_ptr<RecordGridLog> recordLog_;
  Tessel* records_ = nullptr;
  VerazerOvoz* enhanced_ = nullptr;
  QComboBox* cityPicker_ = nullptr;  // a child of the enhanced grid's surface
  Long checkBoxCol_ = 0, comboBoxCol_ = 0;
  std::map<Long, Long> hiddenWidths_;  // of the record grid's columns the menu hid
};

}  // namespace korvel::demo
