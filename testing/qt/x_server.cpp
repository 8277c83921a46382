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
#include <thread>

#include <QCoreApplication>
#include <QProcess>

namespace korvel::testing {

namespace {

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
  for (int n = 90; n < 190; ++n) {
    std::string display = ":" + std::to_string(n);
    if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
    pid_t pid = ::fork();
    if (pid < 0) break;
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-nocursor",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
    for (int waited = 0; waited < 100; ++waited) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) break;  // the display was taken meanwhile
      if (std::filesystem::exists(socket)) return std::unique_ptr<XServer>(new XServer(pid, display));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  why = "Xvfb could not start on any display from :90 to :189";
  return nullptr;
}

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
  if (process.state() != QProcess::NotRunning || process.exitCode() != 0) {
    ADD_FAILURE() << "xdotool " << args.join(' ').toStdString() << " failed: " << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
    return false;
  }
  return true;
}

}  // namespace korvel::testing
