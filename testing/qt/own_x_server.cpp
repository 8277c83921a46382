/*
 * Starts a private Xvfb as a child process and sets the environment so that a QApplication created
 * later, and xdotool, both use it. The returned object owns the process, and destroying it stops
 * the server.
 */
#include "testing/qt/own_x_server.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace korvel::testing {

namespace {

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool onPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

std::unique_ptr<OwnXServer> OwnXServer::start(std::string& whyNot) {
  if (!onPath("Xvfb")) return whyNot = "Xvfb is not installed (apt-get install xvfb)", nullptr;
  if (!onPath("xdotool")) return whyNot = "xdotool is not installed (apt-get install xdotool)", nullptr;
  for (int number = 90; number < 140; ++number) {
    std::string n = std::to_string(number);
    // Either a lock file or a socket marks the number as in use.
    if (exists("/tmp/.X" + n + "-lock") || exists("/tmp/.X11-unix/X" + n)) continue;
    std::string display = ":" + n;
    pid_t pid = fork();
    if (pid < 0) break;
    if (pid == 0) {
      execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      // Reached only if the exec fails; _exit ends the child without running the parent's exit
      // handlers in it.
      _exit(127);
    }
    // Ready once its socket is there; gone at once when the display was taken meanwhile.
    bool ended = false;
    // Up to 100 waits of 50 ms, about five seconds per display number.
    for (int wait = 0; wait < 100 && !ended; ++wait) {
      if (exists("/tmp/.X11-unix/X" + n)) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        return std::unique_ptr<OwnXServer>(new OwnXServer(pid, display));
      }
      ended = waitpid(pid, nullptr, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // An ended child was already reaped above, so its pid must not be signalled again.
    if (!ended) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  whyNot = "no Xvfb display could be started";
  return nullptr;
}

OwnXServer::~OwnXServer() {
  kill(pid_, SIGTERM);
  // Waiting reaps the child, so no zombie stays behind.
  waitpid(pid_, nullptr, 0);
}

bool xdotool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }

}  // namespace korvel::testing
