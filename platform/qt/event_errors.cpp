#include "platform/qt/event_errors.h"

#include <cstdio>
#include <string>

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

#include "platform/base/error.h"

namespace korvel::qt {

namespace {

std::string messageOf(const std::exception& error) {
  if (auto* e = dynamic_cast<const Error*>(&error))
    return "Run-time error '" + std::to_string(e->number()) + "':\n\n" + e->description();
  return std::string("Run-time error:\n\n") + error.what();
}

}  // namespace

void showUntrappedError(QWidget* where, const std::exception& error) noexcept try {
  std::string message = messageOf(error);
  std::fprintf(stderr, "%s\n", message.c_str());
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  QMessageBox::critical(where, QGuiApplication::applicationDisplayName(), QString::fromStdString(message));
} catch (...) {
  // Nothing is left to tell it with: the message is already on standard error when it could be made.
}

}  // namespace korvel::qt
