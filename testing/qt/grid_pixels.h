// Where a grid's cells lie on the Qt form, in pixels, and where a picture
// holds ink: what the Qt tests that look at the screen share.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>

#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/form.h"

namespace korvel::testing {

// The viewport that shows a grid, where a person's clicks land.
inline QWidget& viewportOf(qt::Form& form, const FlexGrid& grid) {
  auto* view = qobject_cast<QAbstractScrollArea*>(form.widgetOf(grid));
  EXPECT_NE(view, nullptr);
  return *view->viewport();
}

// A cell's pixels on the viewport, its grid lines included.
inline QRect cellPixels(const QWidget& viewport, const FlexGrid& grid, Long row, Long col) {
  auto cell = grid.cellBounds(row, col);
  EXPECT_TRUE(cell.has_value());
  int dpiX = viewport.logicalDpiX(), dpiY = viewport.logicalDpiY();
  QPoint topLeft(qt::pixelsOf(Single(cell->left), dpiX), qt::pixelsOf(Single(cell->top), dpiY));
  QPoint end(qt::pixelsOf(Single(cell->left + cell->width), dpiX),
             qt::pixelsOf(Single(cell->top + cell->height), dpiY));
  return QRect(topLeft, end - QPoint(1, 1));
}

// The rows of a picture that hold ink: pixels much darker than a cell.
inline std::vector<int> inkRows(const QImage& image) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        rows.push_back(y);
        break;
      }
  return rows;
}

}  // namespace korvel::testing
