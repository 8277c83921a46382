// The enhanced grid in a real window, on the Qt backend. CI builds it only:
// it runs until the window is closed.
#include <QApplication>
#include <korvel/grid/VerazerOvoz.h>
#include <korvel/platform/qt/form.h>

using namespace korvel;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qt::Form form;                                 // needs the QApplication
  auto& grid = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  grid.put_Rows(20);
  form.widget().show();
  return app.exec();
}
