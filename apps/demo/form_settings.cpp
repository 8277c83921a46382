/*
 * Carries the grid's properties to and from a file by way of a PropertyBag and its text form.
 * Saving goes from grid to bag to text to file, and loading takes the same steps backwards.
 */
#include "apps/demo/form_settings.h"

#include <string>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/property_bag_text.h"
#include "korvel/platform/services/replace_file.h"
#include "korvel/platform/services/scoped_channel.h"

namespace korvel::demo {

void SaveFormSettings(VerazerOvoz& grid, FileChannels& files, StringView path) {
  PropertyBag bag;
  grid.WriteProperties(bag);
  // The text is complete before ReplaceFile is called, so a failure up to here leaves the old file
  // alone.
  const std::string text = WriteFormText(bag);
  ReplaceFile(files, path, [&](StringView temporary) {
    ScopedChannel channel(files, temporary);
    files.Put(channel.number(), text);
    channel.close();
  });
}

void LoadFormSettings(VerazerOvoz& grid, FileChannels& files, StringView path) {
  // Opening a channel would make a missing file.
  if (!files.FileExists(path)) raise(ErrorNumber::FileNotFound, "no settings file " + toUtf8(path));
  ScopedChannel channel(files, path);
  // Lof gives the channel's length, so one Get asks for the whole file.
  std::string text = files.Get(channel.number(), Long(files.Lof(channel.number())));
  channel.close();
  PropertyBag bag = ReadFormText(text);
  grid.ReadProperties(bag);
}

}  // namespace korvel::demo
