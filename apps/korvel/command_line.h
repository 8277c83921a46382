// The tool's command-line conventions: a command word, then options written
// "--name value" or "--name=value", and flags, which take no value; a flag may
// have a one-letter form ("-h").
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvel::cli {

struct Option {
  std::string_view name;  // without the leading "--"
  bool takesValue;
  char letter = 0;  // a flag's one-letter form, or none
};

// What the options after a command word gave; a flag reads as "".
class Arguments {
 public:
  bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
  // The option's value; the option must be there.
  const std::string& value(std::string_view name) const { return values_.find(name)->second; }
  const std::string* find(std::string_view name) const {
    auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
  }

 private:
  friend std::optional<std::string> parseOptions(std::span<char* const>, std::span<const Option>, Arguments&);
  std::map<std::string, std::string, std::less<>> values_;
};

// Reads words as options of known, the last of an option given twice
// counting; returns what makes them unusable: a word that is no option, an
// option not known, a flag given a value, an option left without one.
std::optional<std::string> parseOptions(std::span<char* const> words, std::span<const Option> known, Arguments& out);

}  // namespace korvel::cli
