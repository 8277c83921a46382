#include "apps/demo/demo_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/demo/widget_control.h"
#include "korvel/platform/qt/on_show.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/qt/conversions.h"

namespace korvel::demo {

namespace {

// The enhanced grid's column the city picker lies over: the query's third field.
constexpr Long CityCol = 3;
const char16_t* const Ratings[] = {u"A", u"B", u"C"};

QWidget* titled(const QString& title, QWidget& content, QWidget& parent) {
  auto* box = new QWidget(&parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(title, box));
  layout->addWidget(&content, 1);
  return box;
}

}  // namespace

DemoForm::DemoForm(DatabaseRef database, StringView sql, bool unattended, bool virtualRows)
    : database_(std::move(database)) {
  form_.setUnattended(unattended);
  QWidget& window = form_.widget();
  window.setWindowTitle("Korvel demo");
  window.resize(1280, 800);

  logPane_ = new QPlainTextEdit(&window);
  logPane_->setReadOnly(true);
  log_ = std::make_unique<EventLog>(*logPane_);

  records_ = &form_.add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight);
  enhanced_ = &form_.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  recordLog_ = std::make_unique<RecordGridLog>(*log_);
  enhancedLog_ = std::make_unique<EnhancedGridLog>(*log_);
  records_->setEvents(recordLog_.get());
  enhanced_->setEvents(enhancedLog_.get());

  // The controls' surfaces are the form's children already; the layout only
  // sizes them, and each control takes its new extent as a Resize.
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new QMenuBar(&window);
  layout->setMenuBar(bar);
  auto* grids = new QHBoxLayout;
  grids->addWidget(titled("Record grid (Tessel1): check boxes in Active, a list in Rating",
                          form_.widgetOf(*records_), window), 1);
  grids->addWidget(titled("Enhanced grid (VerazerOvoz1): click to edit, click a heading to sort, "
                          "right-click to copy",
                          form_.widgetOf(*enhanced_), window), 1);
  layout->addLayout(grids, 1);
  layout->addWidget(new QLabel("Events", &window));
  layout->addWidget(logPane_);
  logPane_->setFixedHeight(170);

  if (virtualRows) {
    showVirtual(sql);
  } else {
    loadRecordGrid(sql);
    loadEnhancedGrid(sql);
  }
  addMenus(*bar);
  log_->add(QString("Ready: %1 records in each grid; the events of what you do follow.")
                .arg(enhanced_->get_Rows() - enhanced_->get_FixedRows()));
  window.show();
  form_.pumpMessages();
}

DemoForm::~DemoForm() {
  // The controls raise no more events into the log as they end.
  records_->setEvents(nullptr);
  enhanced_->setEvents(nullptr);
  enhanced_->ClearAllControl();
}

// The query's records, then two columns of the form's own: a check box a
// record, and a rating picked from a list.
void DemoForm::loadRecordGrid(StringView sql) {
  Tessel& grid = *records_;
  grid.put_DataName(database_);
  grid.put_EditEnable(True);
  grid.put_AutoFixCol(True);
  grid.put_ViewProgress(True);
  recordLog_->counted("Show_Record", [&] { grid.Show_Record(sql); });
  grid.put_ViewProgress(False);

  recordLog_->counted("The Active and Rating columns", [&] {
    Long loaded = grid.get_Cols();
    checkBoxCol_ = loaded;
    comboBoxCol_ = loaded + 1;
    grid.put_Cols(loaded + 2);
    grid.put_TextMatrix(0, checkBoxCol_, u"Active");
    grid.put_TextMatrix(0, comboBoxCol_, u"Rating");
    for (Long r = 1; r < grid.get_Rows(); ++r) grid.put_TextMatrix(r, comboBoxCol_, Ratings[r % 3]);
    grid.ColType(checkBoxCol_, TesselColType::eCheckbox);
    grid.ColType(comboBoxCol_, TesselColType::eCombobox);
    for (const char16_t* rating : Ratings) grid.ComboBoxAddItem(comboBoxCol_, rating);
  });
  grid.SortOnHeaderClick(True, SortSetting::GenericAscending);
}

void DemoForm::showVirtual(StringView sql) {
  records_->put_DataName(database_);
  recordLog_->counted("ShowVirtual", [&] { records_->ShowVirtual(sql); });
  records_->SortOnHeaderClick(True, SortSetting::GenericAscending);
  enhanced_->ShowVirtual(database_, String(sql));
  enhanced_->put_SortOnHeader(True);
  enhanced_->put_ShowGridToolTip(True);
  enhanced_->put_AllowUserResizing(1);
}

void DemoForm::loadEnhancedGrid(StringView sql) {
  VerazerOvoz& grid = *enhanced_;
  grid.putref_RecordSet(database_->OpenRecordset(sql));
  grid.put_EditData(True);
  grid.put_SortOnHeader(True);
  grid.put_ShowGridToolTip(True);
  grid.put_AllowUserResizing(1);
  Long numbers = 0;
  grid.RenumberGrid(numbers);
  grid.AutoFit(3);
  if (grid.get_Cols() > CityCol) embedCityPicker();
}

// A list of the cities the records name, laid over the city column while a
// cell of it is edited; a pick writes the cell.
void DemoForm::embedCityPicker() {
  VerazerOvoz& grid = *enhanced_;
  cityPicker_ = new QComboBox(&form_.widgetOf(grid));
  cityPicker_->hide();
  // Laid over a cell, it shows the city as the cell does: the grid's font,
  // no frame to take the row's few pixels.
  cityPicker_->setFont(qt::fontOf(*grid.get_Font()));
  cityPicker_->setFrame(false);
  QStringList cities;
  for (Long r = 1; r < grid.get_Rows(); ++r) cities << QString::fromStdU16String(grid.get_TextMatrix(r, CityCol));
  cities.removeDuplicates();
  cities.sort();
  cityPicker_->addItems(cities);
  // Laid over a cell, the list shows that cell's city.
  new qt::OnShow(*cityPicker_, [this] {
    cityPicker_->setCurrentIndex(cityPicker_->findText(QString::fromStdU16String(enhanced_->get_Text())));
  });
  QObject::connect(cityPicker_, &QComboBox::activated, cityPicker_, [this](int index) {
    attempt([&] {
      String city = cityPicker_->itemText(index).toStdU16String();
      enhanced_->put_Text(city);
      log_->add("City picker: " + cityPicker_->itemText(index) + " written to the current cell");
    });
  });
  Long column = CityCol;
  ObjectRef picker = std::make_shared<WidgetControl>(*cityPicker_);
  grid.AddControl(column, picker);
}

QImage DemoForm::screenshot() { return form_.screenshot(); }

void DemoForm::attempt(const std::function<void()>& step) {
  try {
    step();
  } catch (const Error& e) {
    QString text = QString("Error %1: %2").arg(e.number()).arg(QString::fromStdString(e.description()));
    log_->add(text);
    form_.siteFor(*enhanced_).MsgBox(text.toStdU16String());
  }
}

}  // namespace korvel::demo
