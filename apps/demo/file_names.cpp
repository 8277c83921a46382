/*
 * Appends a filter's extension to a file name that has no suffix.
 */
#include "apps/demo/file_names.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace korvel::demo {

QString withDefaultExtension(const QString& name, const QString& filter) {
  QRegularExpressionMatch extension = QRegularExpression(R"(\*(\.\w+))").match(filter);
  // "All files (*)" has no match, so the name comes back unchanged.
  if (!QFileInfo(name).suffix().isEmpty() || !extension.hasMatch()) return name;
  return name + extension.captured(1);
}

}  // namespace korvel::demo
