// The names of the files the demo's dialogs save.
#pragma once

#include <QString>

namespace korvel::demo {

// The name with the first extension of a dialog's filter ("Layouts (*.lay)")
// added when it has none, so that the filter shows the file again.
QString withDefaultExtension(const QString& name, const QString& filter);

}  // namespace korvel::demo
