// Work to run each time a widget shows: a filter on its events, owned by it.
#pragma once

#include <functional>
#include <utility>

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace korvel::qt {

// A widget's filter that runs work each time the widget shows.
class OnShow final : public QObject {
 public:
  // Runs work each time widget shows, for as long as widget lives.
  OnShow(QWidget& widget, std::function<void()> work) : QObject(&widget), work_(std::move(work)) {
    widget.installEventFilter(this);
  }

 protected:
  // Runs the work on a show event, and lets every event through.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) work_();
    return false;
  }

 private:
  std::function<void()> work_;
};

}  // namespace korvel::qt
