#include "apps/korvel/command_line.h"

#include <algorithm>

namespace korvel::cli {

std::optional<std::string> parseOptions(std::span<char* const> words, std::span<const Option> known, Arguments& out) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    // A one-letter flag is stored under its full name, so callers look up one spelling only.
    if (word.size() == 2 && word[0] == '-' && word[1] != '-') {
      auto flag = std::find_if(known.begin(), known.end(), [&](const Option& o) { return o.letter == word[1]; });
      if (flag == known.end()) return "unknown option " + std::string(word);
      out.values_.insert_or_assign(std::string(flag->name), std::string());
      continue;
    }
    if (word.substr(0, 2) != "--" || word.size() == 2) return "unexpected argument '" + std::string(word) + "'";
    const std::size_t equals = word.find('=');
    // For "--html=x" equals is 6, so the name is the 4 characters from index 2 and the value
    // starts at 7. Without "=", substr cuts the overlong count at the word's end.
    const std::string_view name = word.substr(2, equals == std::string_view::npos ? word.size() : equals - 2);
    auto option = std::find_if(known.begin(), known.end(), [&](const Option& o) { return o.name == name; });
    const std::string shown = "--" + std::string(name);
    if (option == known.end()) return "unknown option " + shown;
    std::string value;
    if (equals != std::string_view::npos) {
      if (!option->takesValue) return "option " + shown + " takes no value";
      value = word.substr(equals + 1);
    } else if (option->takesValue) {
      if (i + 1 >= words.size()) return "option " + shown + " needs a value";
      // Takes the next word whatever it looks like, even one starting with "--", and moves i past
      // it.
      value = words[++i];
    }
    out.values_.insert_or_assign(std::string(name), std::move(value));
  }
  return std::nullopt;
}

}  // namespace korvel::cli
