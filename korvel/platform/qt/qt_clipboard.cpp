#include "korvel/platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "korvel/platform/qt/conversions.h"

namespace korvel::qt {

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetText(StringView text) {
  QGuiApplication::clipboard()->setText(qtString(text));
}

String QtClipboard::GetText() { return QGuiApplication::clipboard()->text().toStdU16String(); }

}  // namespace korvel::qt
