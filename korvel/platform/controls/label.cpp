#include "korvel/platform/controls/controls.h"
#include "korvel/platform/base/error.h"

namespace korvel {

Label::Label(WindowHost& host, const ChildDesign& design, TextMeasurer& measurer)
    : Window(host, design),
      measurer_(measurer),
      caption_(design.text),
      autoSize_(Boolean::from(design.autoSize)),
      font_(Font::create()),
      firstFitPending_(bool(autoSize_)) {}

Single Label::get_Width() const {
  settle();
  return Window::get_Width();
}

Single Label::get_Height() const {
  settle();
  return Window::get_Height();
}

// What the fit at creation would have given, taken as if it had been there
// all along: nobody has seen the label's extent before.
void Label::settle() const {
  if (!firstFitPending_) return;
  TextExtent extent = measurer_.textExtent(caption_, *font_);
  firstFitPending_ = false;
  const_cast<Label*>(this)->takeFirstExtent(extent.width, extent.height);
}

void Label::put_Caption(StringView v) {
  caption_.assign(v);
  // A label that sizes itself has told its host already, in the move.
  if (autoSize_) fit();
  else notifyChanged();
}

Single Label::widthFor(StringView caption) const {
  return autoSize_ ? measurer_.textWidth(caption, *font_) : get_Width();
}

Single Label::widthFor(Latin1View caption) const {
  return autoSize_ ? measurer_.latin1Width(caption, *font_) : get_Width();
}

void Label::put_AutoSize(Boolean v) {
  settle();
  autoSize_ = Boolean::from(bool(v));
  fit();
}

void Label::putref_Font(FontRef v) {
  if (!v) raise(ErrorNumber::ObjectNotSet);
  font_ = std::move(v);
  fit();
  notifyChanged();
}

// The caption is measured as one line: the labels that size themselves hold
// single-line texts. Both extents land in one move, one change for the pair:
// grids measure every cell through a label.
void Label::fit() {
  if (!autoSize_) return;
  TextExtent extent = measurer_.textExtent(caption_, *font_);
  firstFitPending_ = false;
  Move(get_Left(), get_Top(), extent.width, extent.height);
}

}  // namespace korvel
