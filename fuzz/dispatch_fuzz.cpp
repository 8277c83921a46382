// Late-bound calls on both controls with arbitrary arguments: by member id
// (any id, any accessor) or by name (any spelling, or any text), with any
// count of Variants of any kind. Only a korvel::Error may leave a call, and
// after each the grids keep their current cells and scroll positions inside
// their lines.
#include <cstdint>

#include "fuzz/host_scene.h"

using namespace korvel;
using namespace korvel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  Scene scene;
  for (int calls = 0; calls < 32 && !in.done(); ++calls) {
    LateCall call(in, scene);
    call.run(scene);
    scene.check();
  }
  // What the calls queued (keystrokes, posted work) runs too.
  scene.form.pumpMessages();
  scene.check();
  return 0;
}
