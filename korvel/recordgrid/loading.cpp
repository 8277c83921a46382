// Loading records from a query: the header, the record numbers, the progress
// caption, optional column fitting, and the settings that shape a load.
#include <cmath>

#include "korvel/library/row_numbers.h"
#include "korvel/platform/base/checked_math.h"
#include "korvel/platform/base/text.h"
#include "korvel/recordgrid/Tessel.h"

namespace korvel {

namespace {

// The share written so far in whole percent, halves away from zero.
Double progressPercent(Long current, Long total) { return std::round(Double(current) / Double(total) * 100); }

// The percent's caption, with no digits at all below one half.
String progressCaption(Double percent) {
  String caption = percent == 0 ? String() : integerText(LongLong(percent));
  caption += u"  % Completed";
  return caption;
}

void trimSpaces(String& text) {
  std::size_t first = text.find_first_not_of(u' ');
  if (first == String::npos) return text.clear();
  text.erase(text.find_last_not_of(u' ') + 1);
  text.erase(0, first);
}

// Measures texts as the label would take them for its caption, and gives it
// only a record's last text (or, when settled after a failure, the last one
// measured): nothing sees the label between the fields of one record, so it
// holds what setting every text in turn would have left.
class MeasuredCaptions {
 public:
  explicit MeasuredCaptions(Label& label) : label_(label) {}

  Single widthOf(StringView text) {
    last_.assign(text);
    unsettled_ = true;
    return label_.widthFor(text);
  }

  // The same, the label given the text at once: the last of a record.
  Single widthSettling(StringView text) {
    unsettled_ = false;
    label_.put_Caption(text);
    return label_.get_Width();
  }

  // Raises only what measuring the last text raised, as setting it would have.
  void settle() {
    if (!unsettled_) return;
    unsettled_ = false;
    label_.put_Caption(last_);
  }

 private:
  Label& label_;
  String last_;
  bool unsettled_ = false;
};

// Clears the loading flag however the load ends.
class LoadInProgress {
 public:
  explicit LoadInProgress(Boolean& flag) : flag_(flag) { flag_ = True; }
  ~LoadInProgress() { flag_ = False; }
  LoadInProgress(const LoadInProgress&) = delete;
  LoadInProgress& operator=(const LoadInProgress&) = delete;

 private:
  Boolean& flag_;
};

}  // namespace

void Tessel::put_RecordAlignment(Long v) {
  RecordAlignment = v;
  site().PropertyChanged(u"RecordAlignment");
}

void Tessel::put_AutoFixCol(Boolean v) {
  AutoFixCol = v;
  site().PropertyChanged(u"AutoFixCol");
}

void Tessel::put_AddWidth(Long v) {
  AddWidth = v;
  site().PropertyChanged(u"AddWidth");
}

Boolean Tessel::get_ViewProgress() const { return Picture1.get_Visible(); }

void Tessel::put_ViewProgress(Boolean v) {
  Picture1.put_Visible(v);
  site().PropertyChanged(u"ViewProgress");
}

void Tessel::PrepareHeader(Long n) {
  MSFlexGrid1.putref_RecordBlocks(nullptr);
  MSFlexGrid1.Clear();
  MSFlexGrid1.put_Cols(addChecked(n, 1));
  MSFlexGrid1.put_Rows(1);
  MSFlexGrid1.put_TextMatrix(0, 0, library::RowNumberHeader);
  MSFlexGrid1.put_ColWidth(0, 500);
}

// A host handler running inside the per-record yield may call Show_Record
// again; that call is refused before it touches anything, so the load in
// progress goes on as if it had not been made.
void Tessel::Show_Record(StringView SQLCommand) {
  if (LoadingRecords)
    raise(ErrorNumber::InvalidCall, "Show_Record cannot start while it is still loading the records of another query");
  LoadInProgress loading(LoadingRecords);
  if (!DataName) raise(ErrorNumber::ObjectNotSet, "Show_Record needs a database: set DataName first");
  RecordsetRef records = DataName->OpenRecordset(SQLCommand);
  if (records->get_EOF()) return;

  FlexGrid& grid = MSFlexGrid1;
  Fields& fields = records->get_Fields();
  Long n = fields.get_Count();
  PrepareHeader(n);
  for (Long c = 1; c <= fields.get_Count(); ++c) grid.put_TextMatrix(0, c, fields(c - 1).get_Name());

  records->MoveLast();
  TotalRecord = addChecked(records->get_AbsolutePosition(), 1);
  records->MoveFirst();

  const bool fitting = bool(AutoFixCol);
  std::vector<Long> widths;
  if (fitting) widths.assign(std::size_t(n) + 1, 0);
  MeasuredCaptions captions(DummyLabel);

  Long r = 0;
  Double captionPercent = -1;
  String caption;  // the progress caption, made again only when its percent changes
  String text;  // each field's text in turn, its room kept
  try {
    while (!records->get_EOF()) {
      site().DoEvents();
      r = addChecked(r, 1);
      CurrentRecord = addChecked(records->get_AbsolutePosition(), 1);
      // Set only when it changes: the label measures every caption it is given,
      // and the text changes about a hundred times in a whole load.
      Double percent = progressPercent(CurrentRecord, TotalRecord);
      if (percent != captionPercent) {
        caption = progressCaption(percent);
        captionPercent = percent;
      }
      if (caption != Label2.get_Caption()) Label2.put_Caption(caption);
      grid.put_Rows(addChecked(grid.get_Rows(), 1));
      grid.put_TextMatrix(r, 0, library::rowNumberText(r));
      for (Long c = 1; c <= fields.get_Count(); ++c) {
        grid.put_Col(c);
        grid.put_Row(r);
        grid.put_CellAlignment(narrow(RecordAlignment));
        fields(c - 1).readText(text);
        if (fitting) trimSpaces(text);
        grid.put_TextMatrix(r, c, text);
        if (fitting) {
          Single width = c == fields.get_Count() ? captions.widthSettling(text) : captions.widthOf(text);
          Long measured = roundChecked<Long>(Double(width));
          Long needed = addChecked(addChecked(measured, AddWidth), 100);
          if (widths[c] < needed) widths[c] = needed;
          grid.put_ColWidth(c, widths[c]);
        }
      }
      records->MoveNext();
    }
  } catch (...) {
    captions.settle();
    throw;
  }
}

void Tessel::ShowVirtual(StringView SQLCommand) {
  if (LoadingRecords)
    raise(ErrorNumber::InvalidCall, "ShowVirtual cannot start while Show_Record is still loading the records of another query");
  if (!DataName) raise(ErrorNumber::ObjectNotSet, "ShowVirtual needs a database: set DataName first");
  RecordBlocksRef records = DataName->OpenRecordBlocks(SQLCommand);
  if (records->get_RecordCount() == 0) return;
  FlexGrid& grid = MSFlexGrid1;
  grid.putref_RecordBlocks(records, true);
  grid.put_TextMatrix(0, 0, library::RowNumberHeader);
  grid.put_ColWidth(0, 500);
  TotalRecord = records->get_RecordCount();
}

}  // namespace korvel
