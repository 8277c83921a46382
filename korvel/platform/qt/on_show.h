// Work to run each time a widget shows: a filter on its events, owned by it.
#pragma once

#include <functional>
#include <utility>

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace korvel::qt {

class OnShow final : public QObject {
 public:
  OnShow(QWidget& widget, std::function<void()> work) : QObject(&widget), work_(std::move(work)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) work_();
    return false;
  }

 private:
  std::function<void()> work_;
};

}  // namespace korvel::qt
