// The enhanced grid in a Qt application's own main window: the form's widget
// is an ordinary child, laid out in a splitter beside a QTextEdit that logs
// the grid's events. Run with --screenshot FILE.png it draws the window
// offscreen into the file, prints its path and ends (as CI runs it); without,
// it runs until the window is closed.
#include <QApplication>
#include <QMainWindow>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstring>
#include <iostream>

#include <korvel/grid/VerazerOvoz.h>
#include <korvel/platform/qt/form.h>

using namespace korvel;

// The grid's events, one line each in the host's own text pane.
class EventPane final : public VerazerOvozEvents {
 public:
  explicit EventPane(QTextEdit& pane) : pane_(pane) {}
  void EnterCell(String& Text, OLE_COLOR&, OLE_COLOR&, Long& row, Long& Column) override {
    pane_.append(QString("EnterCell %1,%2 \"%3\"").arg(row).arg(Column).arg(QString::fromStdU16String(Text)));
  }
  void LeaveCell(Long& PreviousRow, Long& PreviousCol) override {
    pane_.append(QString("LeaveCell %1,%2").arg(PreviousRow).arg(PreviousCol));
  }
  void Click() override { pane_.append("Click"); }
  void DblClick() override { pane_.append("DblClick"); }
  void MouseOver(Long&, Long&, String&) override {}
  void Scroll() override {}

 private:
  QTextEdit& pane_;
};

int main(int argc, char** argv) {
  const char* screenshot = argc == 3 && std::strcmp(argv[1], "--screenshot") == 0 ? argv[2] : nullptr;
  if (screenshot) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  QMainWindow window;
  auto* splitter = new QSplitter(&window);
  window.setCentralWidget(splitter);
  qt::Form form(splitter);                       // made after the window, so it ends first
  auto& grid = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  auto* fill = new QVBoxLayout(&form.widget());  // the splitter sizes the form, the layout the grid
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(&form.widgetOf(grid));
  auto* log = new QTextEdit;
  log->setReadOnly(true);
  splitter->addWidget(&form.widget());
  splitter->addWidget(log);
  EventPane events(*log);
  grid.setEvents(&events);

  grid.put_Rows(21);
  grid.put_Cols(4);
  for (Long c = 1; c < 4; ++c) grid.put_TextMatrix(0, c, QString("Column %1").arg(c).toStdU16String());
  for (Long r = 1; r < 21; ++r)
    for (Long c = 1; c < 4; ++c) grid.put_TextMatrix(r, c, QString("r%1 c%2").arg(r).arg(c).toStdU16String());
  grid.put_row(2);  // the cell change is the log's first line
  window.resize(900, 420);
  splitter->setSizes({600, 300});
  window.show();

  if (screenshot) {
    form.pumpMessages();
    if (!window.grab().save(screenshot, "PNG")) return 1;
    std::cout << screenshot << '\n';
    return 0;
  }
  return app.exec();
}
