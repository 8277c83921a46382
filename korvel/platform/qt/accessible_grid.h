// What assistive technology reads of a grid view: the grid as a table of
// cells through Qt's accessibility interfaces (accessible_grid.cpp lists what
// it exposes), made by an accessible factory.
#pragma once

namespace korvel::qt {

// Makes Qt build the grid views' accessible interfaces from here on; calling
// it again changes nothing.
void installGridAccessibility();

}  // namespace korvel::qt
