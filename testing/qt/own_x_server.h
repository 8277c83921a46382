// An X server of a test program's own: Xvfb on the first free display from
// :90 on, started before the program's QApplication and stopped at its end,
// so real X input (xdotool) reaches real Qt windows without anyone's screen.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

namespace korvel::testing {

class OwnXServer {
 public:
  // Starts Xvfb and points DISPLAY and QT_QPA_PLATFORM at it; null, with
  // the reason in whyNot, where Xvfb or xdotool is missing or will not start.
  static std::unique_ptr<OwnXServer> start(std::string& whyNot);
  ~OwnXServer();  // stops the server

  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  const std::string& display() const { return display_; }

 private:
  OwnXServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
  pid_t pid_;
  std::string display_;
};

// Runs an xdotool command line (arguments after "xdotool") on the server;
// false when it fails.
bool xdotool(const std::string& arguments);

}  // namespace korvel::testing
