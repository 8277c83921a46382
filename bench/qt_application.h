// The Qt benchmarks' application, on the offscreen platform unless the
// environment names another.
#pragma once

#include <QApplication>

namespace korvel::bench {

// Makes it at the first call; never destroyed, as Qt's own statics may be
// gone by the time the process's end would reach it.
inline void needApplication() {
  static int argc = 1;
  static char name[] = "korvel_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

}  // namespace korvel::bench
