/*
 * Compares member names without regard to ASCII case and raises error 450 for a wrong argument
 * count.
 */
#include "korvel/library/member_table.h"

namespace korvel::library {

namespace {
// Only A to Z fold; other letters, such as É, must match exactly.
char16_t folded(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }
}  // namespace

bool sameName(StringView a, StringView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (folded(a[i]) != folded(b[i])) return false;
  return true;
}

void expectArgs(std::span<Variant> args, std::size_t count) {
  if (args.size() != count) raise(WrongArgumentCount, "Wrong number of arguments or invalid property assignment");
}

}  // namespace korvel::library
