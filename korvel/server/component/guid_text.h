// Class and interface ids between their braced text ("{D3EC88B5-94B0-...}")
// and the C interface's structure.
#pragma once

#include <optional>
#include <string>

#include "korvel/platform/base/types.h"
#include "korvel/server/component/korvel_component.h"

namespace korvel::component {

// Upper-case hexadecimal, braced.
std::string formatGuid(const KorvelGuid& guid);
// The id the text names, in either case, braced or not; nothing for other text.
std::optional<KorvelGuid> parseGuid(std::string_view text);
bool sameGuid(const KorvelGuid& guid, StringView text);

}  // namespace korvel::component
