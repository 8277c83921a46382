// korvel-demo: both grid controls on a real form over the sample database, in
// a window, or drawn offscreen into a screenshot.
#include <cstdlib>
#include <iostream>
#include <memory>

#include <QApplication>
#include <QTemporaryDir>

#include "apps/demo/demo_form.h"
#include "apps/demo/demo_options.h"
#include "apps/korvel/sample_database.h"
#include "korvel/platform/base/error.h"

using namespace korvel;

namespace {

// The runtime's number for a failure with no number of its own.
constexpr Long InternalError = 51;

int run(const demo::DemoOptions& options, QApplication& app) {
  // The sample database lives in a folder of its own while the demo runs.
  QTemporaryDir folder;
  std::string path;
  if (options.db) {
    path = *options.db;
  } else {
    if (!folder.isValid()) raise(ErrorNumber::PathFileAccessError, "cannot make a folder for the sample database");
    path = folder.filePath("sample.db").toStdString();
    CreateSampleDatabase(QString::fromStdString(path).toStdU16String());
  }
  String name = QString::fromStdString(path).toStdU16String();
  DatabaseRef database;
  try {
    database = OpenDatabase(name);
  } catch (const Error& e) {
    // A server's error names its database itself, and the connection string may hold a password.
    if (IsConnectionString(name)) throw;
    throw Error(e.number(), "cannot open " + path + ": " + e.description());
  }
  demo::DemoForm form(database, QString::fromStdString(options.sql).toStdU16String(), options.screenshot.has_value(),
                      options.virtualRows);
  if (options.screenshot) {
    form.form().writeScreenshot(QString::fromStdString(*options.screenshot).toStdU16String());
    std::cout << *options.screenshot << '\n';
    return 0;
  }
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  demo::DemoOptions options;
  if (auto problem = demo::parseDemoOptions(argc, argv, options)) {
    std::cerr << "korvel-demo: " << *problem << "\n\n" << demo::DemoUsage;
    return 2;
  }
  if (options.help) {
    std::cout << demo::DemoUsage;
    return 0;
  }
  // A screenshot is drawn offscreen, with or without a display.
  if (options.screenshot) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Korvel demo");
  try {
    return run(options, app);
  } catch (const Error& e) {
    std::cerr << "korvel-demo: error " << e.number() << ": " << e.description() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "korvel-demo: error " << InternalError << ": Internal error: " << e.what() << '\n';
  }
  return 1;
}
