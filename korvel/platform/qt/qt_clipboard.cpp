/*
 * Translates line ends between the controls' text and the system clipboard. SetText keeps both the
 * text it was given and the form it put out; GetText compares the clipboard with the second to
 * decide whether to return the first or convert what it finds.
 */
#include "korvel/platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>



namespace korvel::qt {

QString platformLineEnds(StringView text) {
  QString out;
  out.reserve(qsizetype(text.size()));
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') {
      out += QChar(text[i]);
      continue;
    }
    out += u'\n';
    // CR LF is one line end, so its LF is skipped: "\r\r\n\r" becomes three LFs, not four.
    if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return out;
}

String runtimeLineEnds(const QString& text) {
  String out;
  out.reserve(std::size_t(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t ch = text[i].unicode();
    if (ch == u'\r') {
      // Text another program wrote with CR LF already has the runtime's ends.
      out += u'\r';
      if (i + 1 < text.size() && text[i + 1] == u'\n') out += u'\n', ++i;
      continue;
    }
    if (ch == u'\n') out += u'\r';
    out += ch;
  }
  return out;
}

void QtClipboard::Clear() {
  set_.clear();
  shown_.clear();
  QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetText(StringView text) {
  set_ = String(text);
  shown_ = platformLineEnds(text);
  QGuiApplication::clipboard()->setText(shown_);
}

String QtClipboard::GetText() {
  QString now = QGuiApplication::clipboard()->text();
  // LF no longer tells whether CR or CR LF stood there, so only set_ can restore it.
  if (!shown_.isEmpty() && now == shown_) return set_;
  return runtimeLineEnds(now);
}

}  // namespace korvel::qt
