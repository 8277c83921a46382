/*
 * Stores a control's picture or caption and only then tells the host, so a view that repaints on
 * the notice reads the new value; the control's extent stays as it was.
 */
#include "korvel/platform/controls/controls.h"

namespace korvel {

Image::Image(WindowHost& host, const ChildDesign& design) : Window(host, design) {}

void Image::putref_Picture(PictureRef v) {
  picture_ = std::move(v);
  notifyChanged();
}

PictureBox::PictureBox(WindowHost& host, const ChildDesign& design) : Window(host, design) {}

void PictureBox::putref_Picture(PictureRef v) {
  picture_ = std::move(v);
  notifyChanged();
}

Frame::Frame(WindowHost& host, const ChildDesign& design) : Window(host, design), caption_(design.text) {}

void Frame::put_Caption(String v) {
  caption_ = std::move(v);
  notifyChanged();
}

}  // namespace korvel
