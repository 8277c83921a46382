/*
 * Forks Xvfb, learns its display number through a pipe and puts it in the environment, where a
 * QApplication made later and each xdotool run find it. The returned object owns the server
 * process and ends it when destroyed, so it must outlive whatever is connected to the display. The
 * windows under test live in the calling process, so sending input keeps Qt's event loop turning
 * until the tool exits.
 */
#include "testing/qt/x_server.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <QCoreApplication>
#include <QProcess>

namespace korvel::testing {

namespace {

// An unset PATH counts as having no folders, and empty entries are passed over.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace

std::unique_ptr<XServer> XServer::start(std::string& why) {
  for (const char* program : {"Xvfb", "xdotool"})
    if (!onPath(program)) {
      why = std::string(program) + " is not installed (Debian packages xvfb and xdotool): no real window to test in";
      return nullptr;
    }
  // Xvfb takes a display number no other server holds and writes it to the
  // pipe once it takes clients, so parallel runs never race for one.
  int ends[2];
  if (::pipe(ends) != 0) {
    why = "no pipe to learn Xvfb's display number";
    return nullptr;
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[0]);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // The write end has no close-on-exec flag, so it survives execlp under the same number.
    std::string fd = std::to_string(ends[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-nocursor", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[1]);
  char number[16] = {};
  // Blocks until Xvfb writes; if the child exits first, the last write end closes and read returns
  // 0. A failed fork gives -1 without reading.
  ssize_t got = pid > 0 ? ::read(ends[0], number, sizeof number - 1) : -1;
  ::close(ends[0]);
  if (got <= 0) {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    why = "Xvfb did not start";
    return nullptr;
  }
  // atoi stops at the newline, so "99\n" becomes ":99".
  std::string display = ":" + std::to_string(std::atoi(number));
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  return std::unique_ptr<XServer>(new XServer(pid, display));
}

// Waiting after the signal reaps the child, so no zombie stays behind.
XServer::~XServer() {
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

bool xdotool(const QStringList& args) {
  QProcess process;
  process.start("xdotool", args);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (process.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    process.waitForFinished(10);
  }
  // Still running here means the ten seconds ran out.
  if (process.state() != QProcess::NotRunning || process.exitCode() != 0) {
    ADD_FAILURE() << "xdotool " << args.join(' ').toStdString() << " failed: " << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
    return false;
  }
  return true;
}

}  // namespace korvel::testing
