#include "platform/qt/grid_widget.h"

namespace korvel::qt {

// A plain widget holds the grid's place until the grid view paints it.
QWidget* newGridWidget(FlexGrid&, QWidget& parent, InputEntry&) { return new QWidget(&parent); }

}  // namespace korvel::qt
