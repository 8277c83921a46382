#include "korvel/platform/qt/child_widgets.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>
#include <limits>

#include "korvel/platform/qt/conversions.h"

namespace korvel::qt {

namespace {

template <class Box>
void showColours(QWidget& widget, const Box& box) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Base, colorOf(box.get_BackColor(), palette));
  palette.setColor(QPalette::Text, colorOf(box.get_ForeColor(), palette));
  widget.setPalette(palette);
  widget.setFont(fontOf(*box.get_Font()));
}

// The model's MaxLength limits only typing, which the model does itself; the
// widget must hold whatever text code sets.
constexpr int Unlimited = std::numeric_limits<int>::max();

constexpr int FieldEdges = 3;  // pixels a combo box adds to its line, above and below

// A one-line field's caret and selection (a text box's, a combo box's) are
// the model's: shown from it, and where a person puts them with the mouse,
// handed back to it, so typing goes where the caret shows.
template <class Model>
void showSelection(QLineEdit& field, const Model& model) {
  int start = int(model.get_SelStart()), length = int(model.get_SelLength());
  int shownStart = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
  if (shownStart == start && field.selectionLength() == length) return;
  if (length > 0) field.setSelection(start, length);
  else field.setCursorPosition(start);
}

// following is true while the widget follows the model, when its changes are
// the model's own. A field showing another text than the model's is being
// changed by its widget (a pick from a combo box's list fills it), whose
// caret is no person's.
template <class Model>
void readSelectionBack(QLineEdit& field, Model& model, const bool& following) {
  auto read = [&field, &model, &following] {
    if (following || field.text() != qtString(model.get_Text())) return;
    Long start = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
    Long length = field.selectionLength();
    if (start == model.get_SelStart() && length == model.get_SelLength()) return;
    model.put_SelStart(start);
    model.put_SelLength(length);
  };
  QObject::connect(&field, &QLineEdit::selectionChanged, &field, read);
  QObject::connect(&field, &QLineEdit::cursorPositionChanged, &field, read);
}

class LineBox final : public QLineEdit {
 public:
  LineBox(TextBox& model, const ChildDesign& design, QWidget& parent) : QLineEdit(&parent), model_(model) {
    setMaxLength(Unlimited);
    setFrame(design.borderStyle != 0);
    readSelectionBack(*this, model_, following_);
  }

  void follow() {
    following_ = true;
    QString shown = qtString(model_.get_Text());
    if (text() != shown) setText(shown);
    showSelection(*this, model_);
    showColours(*this, model_);
    following_ = false;
  }

 private:
  TextBox& model_;
  bool following_ = false;
};

// A multi-line box keeps its line breaks as "\r\n"; the editor shows "\n", so
// positions are counted again on the way in and out.
QString shownLines(StringView text) {
  QString shown = qtString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

int shownPosition(StringView text, Long position) {
  int shown = 0;
  for (Long i = 0; i < position && i < Long(text.size()); ++i)
    if (!(text[i] == u'\r' && i + 1 < Long(text.size()) && text[i + 1] == u'\n')) ++shown;
  return shown;
}

Long modelPosition(StringView text, int shown) {
  Long i = 0;
  for (int seen = 0; seen < shown && i < Long(text.size()); ++i)
    if (!(text[i] == u'\r' && i + 1 < Long(text.size()) && text[i + 1] == u'\n')) ++seen;
  return i;
}

class LinesBox final : public QPlainTextEdit {
 public:
  LinesBox(TextBox& model, const ChildDesign& design, QWidget& parent) : QPlainTextEdit(&parent), model_(model) {
    // Lines end where the text breaks them (Enter or a pasted break), never
    // at the box's edge: a long line scrolls sideways under the caret.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(design.scrollBars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(design.scrollBars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (design.borderStyle == 0) {
      // A borderless box is laid over a cell: its text starts where the box
      // does, with the pixels the caret needs at the end of a line.
      setFrameShape(QFrame::NoFrame);
      document()->setDocumentMargin(2);
    }
    // The margin a one-line box keeps above its line shows the box's colour.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto readSelection = [this] {
      if (following_) return;
      QTextCursor cursor = textCursor();
      StringView text = model_.get_Text();
      Long start = modelPosition(text, cursor.selectionStart());
      Long end = modelPosition(text, cursor.selectionEnd());
      if (start == model_.get_SelStart() && end - start == model_.get_SelLength()) return;
      model_.put_SelStart(start);
      model_.put_SelLength(end - start);
    };
    connect(this, &QPlainTextEdit::selectionChanged, this, readSelection);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, readSelection);
  }

  void follow() {
    following_ = true;
    StringView text = model_.get_Text();
    QString shown = shownLines(text);
    if (toPlainText() != shown) setPlainText(shown);
    int start = shownPosition(text, model_.get_SelStart());
    int end = shownPosition(text, model_.get_SelStart() + model_.get_SelLength());
    QTextCursor cursor = textCursor();
    if (cursor.selectionStart() != start || cursor.selectionEnd() != end || cursor.position() != end) {
      cursor.setPosition(start);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      setTextCursor(cursor);
    }
    showColours(*this, model_);
    placeLines();
    following_ = false;
  }

 protected:
  // Placed or resized, the box shows the caret's line again.
  void resizeEvent(QResizeEvent* event) override {
    QPlainTextEdit::resizeEvent(event);
    placeLines();
  }

 private:
  // A box too low for two lines centres its one line, as a one-line field
  // does and a cell does its text; the caret's line stays in view.
  void placeLines() {
    int room = height() - 2 * frameWidth();
    int line = QFontMetrics(document()->defaultFont()).height();
    // The document's margin above the line may lie above the box.
    int margin = int(document()->documentMargin());
    int above = room < 2 * line ? std::max(0, room - line) / 2 - margin : 0;
    if (viewportMargins().top() != above) setViewportMargins(0, above, 0, 0);
    ensureCursorVisible();
  }

  TextBox& model_;
  bool following_ = false;
};

class ComboList final : public QComboBox {
 public:
  ComboList(ComboBox& model, QWidget& parent, InputEntry& entry) : QComboBox(&parent), model_(model) {
    setEditable(true);
    setFrame(false);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setMaxLength(Unlimited);
    readSelectionBack(*lineEdit(), model_, following_);
    connect(this, &QComboBox::activated, this, [this, &entry](int index) {
      if (!following_) entry.run([this, index] { model_.inputPick(Integer(index)); });
    });
  }

  // The field takes the box's whole height, so a box one line tall shows its
  // line whole; the style would keep an edge above and below it.
  void resizeEvent(QResizeEvent* event) override {
    QComboBox::resizeEvent(event);
    QRect field = lineEdit()->geometry();
    lineEdit()->setGeometry(field.left(), 0, field.width(), height());
  }

  // The list may have changed without a notice: adding an item tells no one.
  void showPopup() override {
    follow();
    QComboBox::showPopup();
  }

  void follow() {
    following_ = true;
    QSignalBlocker quiet(this);
    if (!sameItems()) {
      clear();
      for (Integer i = 0; i < model_.get_ListCount(); ++i) addItem(qtString(model_.get_List(i)));
    }
    if (currentIndex() != model_.get_ListIndex()) setCurrentIndex(model_.get_ListIndex());
    QString shown = qtString(model_.get_Text());
    if (currentText() != shown) setEditText(shown);
    showSelection(*lineEdit(), model_);
    showColours(*this, model_);
    fitHeight();
    following_ = false;
  }

 private:
  // A combo box is as tall as its font makes it, as the platform's is: its
  // design height is no setting. One line and its edges fit a grid's row of
  // the same font.
  void fitHeight() {
    int fit = fontMetrics().height() + FieldEdges;
    if (height() != fit) resize(width(), fit);
  }

  bool sameItems() const {
    if (count() != model_.get_ListCount()) return false;
    for (int i = 0; i < count(); ++i)
      if (itemText(i) != qtString(model_.get_List(Integer(i)))) return false;
    return true;
  }

  ComboBox& model_;
  bool following_ = false;
};

void showPicture(QLabel& label, const PictureRef& picture) {
  if (picture) label.setPixmap(QPixmap::fromImage(imageOf(*picture)));
  else label.clear();
}

QLabel& pictureLabel(QWidget& parent) {
  auto* label = new QLabel(&parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return *label;
}

}  // namespace

ChildView showTextBox(TextBox& box, const ChildDesign& design, QWidget& parent) {
  if (box.multiLine()) {
    auto* widget = new LinesBox(box, design, parent);
    return {widget, widget, [widget] { widget->follow(); }};
  }
  auto* widget = new LineBox(box, design, parent);
  return {widget, widget, [widget] { widget->follow(); }};
}

ChildView showComboBox(ComboBox& box, QWidget& parent, InputEntry& entry) {
  auto* widget = new ComboList(box, parent, entry);
  return {widget, widget->lineEdit(), [widget] { widget->follow(); }};
}

ChildView showLabel(Label& label, QWidget& parent) {
  auto* widget = new QLabel(&parent);
  widget->setTextFormat(Qt::PlainText);
  return {widget, widget, [widget, &label] {
            widget->setText(qtString(label.get_Caption()));
            widget->setFont(fontOf(*label.get_Font()));
          }};
}

ChildView showImage(Image& image, QWidget& parent) {
  QLabel& widget = pictureLabel(parent);
  return {&widget, &widget, [&widget, &image] { showPicture(widget, image.get_Picture()); }};
}

ChildView showPictureBox(PictureBox& box, const ChildDesign& design, QWidget& parent) {
  QLabel& widget = pictureLabel(parent);
  if (design.borderStyle != 0) widget.setFrameStyle(QFrame::Box | QFrame::Plain);
  return {&widget, &widget, [&widget, &box] { showPicture(widget, box.get_Picture()); }};
}

ChildView showFrame(Frame& frame, const ChildDesign& design, QWidget& parent) {
  auto* widget = new QGroupBox(&parent);
  widget->setFlat(design.borderStyle == 0);
  return {widget, widget, [widget, &frame] { widget->setTitle(qtString(frame.get_Caption())); }};
}

}  // namespace korvel::qt
