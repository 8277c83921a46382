// The one Qt application of a test executable, made on first use, on the
// offscreen platform unless the environment names another, so the tests need
// no display. It lives until the process ends.
#pragma once

#include <QApplication>

namespace korvel::testing {

inline QApplication& qtApplication() {
  static int argc = 1;
  static char name[] = "korvel-tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: at exit Qt's own statics may already be gone, and the
  // application's end would reach into them.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace korvel::testing
