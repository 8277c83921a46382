#include "platform/qt/colors.h"

namespace korvel::qt {

namespace {

// The runtime's system colour indexes (the low byte of a system OLE_COLOR)
// and the palette roles that play their parts on this desktop.
QPalette::ColorRole roleOf(unsigned index) {
  switch (index) {
    case 0: return QPalette::Button;            // scroll bar
    case 4: return QPalette::Window;            // menu
    case 5: return QPalette::Base;              // window background
    case 6: return QPalette::Shadow;            // window frame
    case 7: return QPalette::WindowText;        // menu text
    case 8: return QPalette::Text;              // window text
    case 12: return QPalette::Mid;              // application workspace
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Dark;             // button shadow
    case 17: return QPalette::PlaceholderText;  // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;            // button highlight
    case 21: return QPalette::Shadow;           // 3D dark shadow
    case 22: return QPalette::Midlight;         // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;           // captions, borders, desktop
  }
}

}  // namespace

QColor colorOf(OLE_COLOR color, const QPalette& palette) {
  if (color & 0x80000000u) return palette.color(roleOf(color & 0xFFu));
  return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

}  // namespace korvel::qt
