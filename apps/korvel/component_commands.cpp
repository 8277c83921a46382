#include "apps/korvel/component_commands.h"

#include <cstdio>

#include "apps/korvel/component_library.h"
#include "apps/korvel/file_errors.h"
#include "korvel/library/toolbox_pictures.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/replace_file.h"
#include "korvel/server/component_type_library.h"
#include "korvel/server/registration.h"

namespace korvel::app {

namespace {

// The export's result as the tool reports it; the file named is where it went.
void expectRegistered(KorvelResult result, const char* what) {
  if (result == KORVEL_S_OK) return;
  char code[16];
  // The cast makes a negative result print as its bit pattern, -1 as 0xFFFFFFFF; with the
  // terminator that takes 11 of the 16 characters.
  std::snprintf(code, sizeof code, "0x%08X", unsigned(result));
  raise(ErrorNumber::PathFileAccessError,
        std::string(what) + " failed in " + server::RegistryFilePath() + " (result " + code + ")");
}

void writeBitmap(FileChannels& files, const std::string& path, Long resourceId) {
  const std::string bytes = library::toolboxBitmapFile(resourceId);
  cli::namingFile(path, [&] {
    ReplaceFile(files, fromPathBytes(path), [&](StringView temporary) {
      const Integer channel = files.FreeFile();
      files.Open(channel, temporary);
      try {
        files.Put(channel, 1, bytes);
      } catch (...) {
        files.Close(channel);
        throw;
      }
      files.Close(channel);
    });
  });
}

}  // namespace

void runComponentCommand(const ComponentCommand& command, std::string& out) {
  if (command.name == "typelib") {
    out += library::interfaceDefinitionText(server::KorvelTypeLibrary());
  } else if (command.name == "register") {
    expectRegistered(runComponentExport("DllRegisterServer"), "registration");
    out += "registered Korvel.VerazerOvoz and Korvel.Tessel in " + server::RegistryFilePath() + "\n";
  } else if (command.name == "unregister") {
    expectRegistered(runComponentExport("DllUnregisterServer"), "unregistration");
    out += "unregistered Korvel.VerazerOvoz and Korvel.Tessel from " + server::RegistryFilePath() + "\n";
  } else {
    cli::makeFolders(command.out);
    auto files = NewPosixFileChannels();
    for (Long id : {library::VerazerOvozToolboxBitmap, library::TesselToolboxBitmap}) {
      const std::string path = command.out + "/" + std::to_string(id) + ".bmp";
      writeBitmap(*files, path, id);
      out += path + "\n";
    }
  }
}

}  // namespace korvel::app
