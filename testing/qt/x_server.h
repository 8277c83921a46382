// A real X server for the window tests: Xvfb on a free display of its own,
// started before the QApplication and stopped after it, and xdotool's real
// pointer and keys sent to it. Where either program is missing the tests say
// why and are skipped.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include <QStringList>

namespace korvel::testing {

class XServer {
 public:
  // Starts Xvfb on a display it finds free, waits until it takes clients and
  // points DISPLAY and QT_QPA_PLATFORM at it; null, with the reason in why,
  // where Xvfb or xdotool is missing or the server will not start.
  static std::unique_ptr<XServer> start(std::string& why);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

 private:
  XServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
  pid_t pid_;
  std::string display_;
};

// Runs xdotool with the arguments on the display in DISPLAY and waits for it;
// Qt's events are handled meanwhile. False, with a test failure, when it fails.
bool xdotool(const QStringList& args);

}  // namespace korvel::testing
