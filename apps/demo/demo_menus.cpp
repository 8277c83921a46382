// The demo form's menus: each item calls one method of a control, with a file
// dialog where the method needs a file.
#include <QFileDialog>

#include "apps/demo/demo_form.h"
#include "apps/demo/file_names.h"
#include "apps/demo/form_settings.h"

namespace korvel::demo {

namespace {

// The chosen file's name, or nothing when the person cancels. A name saved
// without an extension takes the filter's ("Layouts (*.lay)" gives .lay), so
// the open dialog's filter shows the file again.
std::optional<String> chosenFile(QWidget& parent, bool saving, const QString& title, const QString& filter) {
  QString name = saving ? QFileDialog::getSaveFileName(&parent, title, QString(), filter)
                        : QFileDialog::getOpenFileName(&parent, title, QString(), filter);
  if (name.isEmpty()) return std::nullopt;
  if (saving) name = withDefaultExtension(name, filter);
  return name.toStdU16String();
}

}  // namespace

void DemoForm::addMenus(QMenuBar& bar) {
  // The lambdas outlive this call: they hold pointers to what the form keeps.
  QWidget* parent = &window();
  VerazerOvoz* grid = enhanced_;
  Tessel* records = records_;
  auto item = [this](QMenu* menu, const QString& text, std::function<void()> step) {
    QObject::connect(menu->addAction(text), &QAction::triggered, menu, [this, step] { attempt(step); });
  };
  auto withFile = [&](bool saving, const QString& title, const QString& filter, std::function<void(String&)> use) {
    return [parent, saving, title, filter, use] {
      if (std::optional<String> name = chosenFile(*parent, saving, title, filter)) use(*name);
    };
  };

  QMenu* file = bar.addMenu("&File");
  item(file, "Export to &worksheet (.xls)...",
       withFile(true, "Export to a worksheet", "Worksheets (*.xls)", [grid](String& n) { grid->SaveAllToExcel(n); }));
  item(file, "Export to &HTML page (.html)...",
       withFile(true, "Export to an HTML page", "HTML pages (*.html)", [grid](String& n) { grid->SaveAllToHtml(n); }));
  file->addSeparator();
  FileChannels* files = &form_.files();
  item(file, "&Save the form's settings...",
       withFile(true, "Save the enhanced grid's settings", "Form settings (*.txt)",
                [grid, files](String& n) { SaveFormSettings(*grid, *files, n); }));
  item(file, "&Load the form's settings...",
       withFile(false, "Load the enhanced grid's settings", "Form settings (*.txt)",
                [grid, files](String& n) { LoadFormSettings(*grid, *files, n); }));
  file->addSeparator();
  QObject::connect(file->addAction("&Quit"), &QAction::triggered, parent, &QWidget::close);

  QMenu* layout = bar.addMenu("&Layout");
  const QString layouts = "Column layouts (*.lay)";
  item(layout, "&Save the column layout...",
       withFile(true, "Save the column layout", layouts, [grid](String& n) { grid->SaveColLayout(n); }));
  item(layout, "&Restore the column layout...",
       withFile(false, "Restore the column layout", layouts, [grid](String& n) { grid->RestoreColLayout(n); }));
  item(layout, "&Compare with a column layout...",
       withFile(false, "Compare with a column layout", layouts, [this, grid](String& n) {
         bool changed = bool(grid->LayoutChanged(n));
         log_->add(changed ? "LayoutChanged: the columns differ from the file"
                           : "LayoutChanged: the columns match the file");
       }));

  QMenu* columns = bar.addMenu("&Columns");
  item(columns, "Fit to the &headings", [grid] { grid->AutoFit(1); });
  item(columns, "Fit to the &contents", [grid] { grid->AutoFit(2); });
  item(columns, "Fit to &both", [grid] { grid->AutoFit(3); });
  item(columns, "&Renumber the rows", [grid] {
    Long col = 0;
    grid->RenumberGrid(col);
  });
  columns->addSeparator();
  // Showing a column gives it its neighbour's width: each hidden one gets
  // back the width it had, which the load fitted to its contents. Only hidden
  // ones are shown again, and the cell moves this makes are told in one line.
  item(columns, "Hide the record grid's current &column", [this, records] {
    Long col = records->get_col();
    if (!records->get_HideCol(col)) hiddenWidths_[col] = records->grid().get_ColWidth(col);
    records->put_HideCol(col, True);
  });
  item(columns, "&Show all of the record grid's columns", [this, records] {
    recordLog_->counted("Show all columns", [&] {
      for (Long c = 0; c < records->get_Cols(); ++c) {
        if (!records->get_HideCol(c)) continue;
        records->put_HideCol(c, False);
        if (auto width = hiddenWidths_.find(c); width != hiddenWidths_.end()) records->grid().put_ColWidth(c, width->second);
      }
      hiddenWidths_.clear();
    });
  });
}

}  // namespace korvel::demo
