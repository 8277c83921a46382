// Writing picks forms that read back to the very same value: shortest
// round-trip numbers, every UTF-16 unit of a string (a lone surrogate as
// \uXXXX, since UTF-8 has no form for it), every attribute of a font.
// Reading trusts nothing: each line is checked as UTF-8 before it is read,
// every number for its range, and the first fault raises with the line's
// number rather than guessing what was meant.
#include "korvel/platform/services/property_bag_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"

namespace korvel {
namespace {

// The most bytes of the input that shown() quotes before it cuts, so a message stays short however
// long the damaged line is.
constexpr std::size_t kShownBytes = 40;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Only ASCII letters, digits and underscores pass, and a digit may not come first: "Row1" passes,
// while "1Row", "Ångström" and the empty name do not. The writer and LineReader::name() share this
// test, so a name written plain is also accepted plain; change it for both or neither.
bool isIdentifier(StringView name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    bool digit = c >= u'0' && c <= u'9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

// Without a precision, to_chars gives the shortest text that from_chars reads back to the same
// value, whatever the locale. The buffer leaves ample room: the lowest LongLong takes 20
// characters, so the error code is not looked at.
template <class Number>
std::string numberText(Number value) {
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Copies plain text in runs and breaks off only where a unit needs an escape. Units from run up to
// i are still waiting to be copied; for a"b the run "a" is flushed at the quote, the escape
// follows, and the last run "b" is added after the loop.
std::string quoted(StringView text) {
  std::string out = "\"";
  std::size_t run = 0;  // first unit not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // A proper surrogate pair stays in the run, and both halves are passed over together, so
    // toUtf8 gets the pair whole and neither half is taken for a lone one.
    if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      ++i;
      continue;
    }
    const char* escape = c == u'"' ? "\\\"" : c == u'\\' ? "\\\\" : c == u'\n' ? "\\n" : c == u'\r' ? "\\r"
                         : c == u'\t' ? "\\t" : nullptr;
    if (!escape && c >= 0x20 && c != 0x7F && !isHighSurrogate(c) && !isLowSurrogate(c)) continue;
    out += toUtf8(text.substr(run, i - run));
    if (escape) {
      out += escape;
    } else {
      char unit[8];
      std::snprintf(unit, sizeof unit, "\\u%04X", unsigned(c));
      out += unit;
    }
    run = i + 1;
  }
  out += toUtf8(text.substr(run));
  return out + "\"";
}

// A Boolean may hold a number that is neither True nor False. It is written as that number, so 5
// gives "5" and booleanFrom restores 5 rather than turning it into True.
std::string booleanText(Boolean b) {
  if (b == True) return "True";
  if (b == False) return "False";
  return numberText(b.value);
}

// Writes every attribute, even one at its usual value, so reading does not depend on what
// Font::create() starts with. The keys must match those fontFrom accepts, since it refuses unknown
// ones.
std::string fontText(const Font& f) {
  return "Font Name=" + quoted(f.Name) + " Size=" + numberText(f.Size) + " Bold=" + booleanText(f.Bold) +
         " Italic=" + booleanText(f.Italic) + " Underline=" + booleanText(f.Underline) +
         " Strikethrough=" + booleanText(f.Strikethrough) + " Weight=" + numberText(f.Weight) +
         " Charset=" + numberText(f.Charset);
}

// Two lower-case digits per byte, high half first: 0x7F gives "7f". An empty array leaves just the
// type word and a space, which bytesFrom reads back as no bytes.
std::string bytesText(const Bytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out = "Bytes ";
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The name serves only the error message. The type words are the other half of valueFrom: a type
// added here needs its line there too, or saved text will not load.
std::string valueText(const Variant& value, StringView name) {
  switch (value.type()) {
    case Variant::Type::Empty: return "Empty";
    case Variant::Type::Null: return "Null";
    case Variant::Type::Integer: return "Integer " + numberText(*value.get_if<Integer>());
    case Variant::Type::Long: return "Long " + numberText(*value.get_if<Long>());
    case Variant::Type::LongLong: return "LongLong " + numberText(*value.get_if<LongLong>());
    case Variant::Type::Single: return "Single " + numberText(*value.get_if<Single>());
    case Variant::Type::Double: return "Double " + numberText(*value.get_if<Double>());
    case Variant::Type::Boolean: return "Boolean " + booleanText(*value.get_if<Boolean>());
    case Variant::Type::String: return "String " + quoted(*value.get_if<String>());
    case Variant::Type::Bytes: return bytesText(*value.get_if<Bytes>());
    case Variant::Type::Object: break;
  }
  const ObjectRef& object = *value.get_if<ObjectRef>();
  // A null object is a value of its own and must be told apart before the cast, which gives null
  // for it as well as for an object that is not a font.
  if (!object) return "Nothing";
  if (auto font = std::dynamic_pointer_cast<Font>(object)) return fontText(*font);
  raise(ErrorNumber::TypeMismatch,
        "the property \"" + toUtf8(name) + "\" holds an object a form file cannot keep; only fonts are kept");
}

// A piece of hostile text, short enough to quote in a message.
std::string shown(std::string_view text) {
  std::string out = "\"";
  if (text.size() <= kShownBytes) {
    out += text;
  } else {
    // A cut must not split a UTF-8 character. If byte 40 is a continuation byte, the cut steps
    // back to the byte that starts the character: one of three bytes starting at 39 is left out
    // whole, and 39 bytes are shown.
    std::size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    out += text.substr(0, cut);
    out += "...";
  }
  out += '"';
  return out;
}

// Reads one line from left to right; every fault names the line.
class LineReader {
 public:
  LineReader(std::string_view line, std::size_t number) : line_(line), number_(number) {}

  // Being noreturn, it lets functions such as valueFrom end in a call to it without returning a
  // value.
  [[noreturn]] void fail(Long error, const std::string& what) const {
    raise(error, "line " + std::to_string(number_) + " of the form text: " + what);
  }

  bool atEnd() {
    skipSpaces();
    return at_ == line_.size();
  }

  // Consumes the character only when it is next. The spaces before it are passed either way, which
  // does no harm, as the other readers outside a quoted text skip them too.
  bool take(char c) {
    skipSpaces();
    if (at_ < line_.size() && line_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // Looks without consuming, so that quotedText can still take the opening quote itself.
  bool nextIs(char c) {
    skipSpaces();
    return at_ < line_.size() && line_[at_] == c;
  }

  // The characters up to the next space, '=' or quote.
  std::string_view word() {
    // The result is empty when the line has ended or '=' or a quote comes next; callers must treat
    // that as a missing word. It is a view into the line, so it lives no longer than the text
    // being read.
    skipSpaces();
    std::size_t start = at_;
    while (at_ < line_.size() && !isSpace(line_[at_]) && line_[at_] != '=' && line_[at_] != '"') ++at_;
    return line_.substr(start, at_ - start);
  }

  // The reverse of quoted(): plain bytes gather in a run that is converted at each backslash and
  // at the closing quote. Past the opening quote no spaces are skipped, so those inside the text
  // are kept.
  String quotedText() {
    if (!take('"')) fail(ErrorNumber::InvalidPropertyValue, "a text must open with a double quote");
    String text;
    std::size_t run = at_;
    for (;;) {
      if (at_ == line_.size()) fail(ErrorNumber::InvalidPropertyValue, "a text has no closing double quote");
      char c = line_[at_];
      if (c == '"' || c == '\\') {
        // A run ends at an ASCII character, which never occurs inside a longer UTF-8 sequence, so
        // each piece converts correctly by itself.
        text += fromUtf8(line_.substr(run, at_ - run));
        ++at_;
        if (c == '"') return text;
        // Each escape adds one UTF-16 unit, so a lone surrogate comes back as it was, and
        // escaped() has moved past the digits before the next run begins.
        text += escaped();
        run = at_;
      } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        fail(ErrorNumber::InvalidPropertyValue, "a text holds control character " +
                                                    std::to_string(static_cast<unsigned char>(c)) +
                                                    "; it must be written as \\u" + hex4(c));
      } else {
        // Bytes from 0x80 up land here too: the cast to unsigned char above keeps them from
        // looking negative, and so below 0x20.
        ++at_;
      }
    }
  }

  // A quoted name may hold any text, while a plain one must be an identifier. The empty word has
  // its own message, since there is nothing to show.
  String name() {
    if (nextIs('"')) return quotedText();
    std::string_view plain = word();
    String name = fromUtf8(plain);
    if (!isIdentifier(name)) {
      fail(ErrorNumber::InvalidPropertyValue,
           plain.empty() ? "the line does not start with a property name" : shown(plain) + " is not a property name");
    }
    return name;
  }

 private:
  static bool isSpace(char c) { return c == ' ' || c == '\t'; }

  static std::string hex4(char c) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", unsigned(static_cast<unsigned char>(c)));
    return text;
  }

  void skipSpaces() {
    while (at_ < line_.size() && isSpace(line_[at_])) ++at_;
  }

  // The unit an escape after a backslash stands for.
  char16_t escaped() {
    if (at_ == line_.size()) fail(ErrorNumber::InvalidPropertyValue, "a text ends in a lone backslash");
    char c = line_[at_++];
    switch (c) {
      case '"': return u'"';
      case '\\': return u'\\';
      case 'n': return u'\n';
      case 'r': return u'\r';
      case 't': return u'\t';
      case 'u': {
        unsigned unit = 0;
        std::string_view digits = line_.substr(at_, 4);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
        if (digits.size() != 4 || error != std::errc() || end != digits.data() + 4)
          fail(ErrorNumber::InvalidPropertyValue, "\\u must be followed by four hexadecimal digits");
        at_ += 4;
        return char16_t(unit);
      }
      default:
        fail(ErrorNumber::InvalidPropertyValue, "unknown escape \\" + std::string(1, c) + " in a text");
    }
  }

  std::string_view line_;
  std::size_t number_;
  std::size_t at_ = 0;
};

// The whole word must be the number: "5.5" as a Long stops at the point and is a TypeMismatch.
// from_chars takes no leading '+' or space and ignores the locale.
template <class Number>
Number numberFrom(LineReader& in, std::string_view word, const char* type) {
  if (word.empty()) in.fail(ErrorNumber::InvalidPropertyValue, std::string("a ") + type + " value is missing");
  Number value{};
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Tested before the end check, so a well-formed number that does not fit, such as 32768 for an
  // Integer, is reported as Overflow and not as a bad number.
  if (error == std::errc::result_out_of_range)
    in.fail(ErrorNumber::Overflow, shown(word) + " is out of the range of " + type);
  if (error != std::errc() || end != word.data() + word.size())
    in.fail(ErrorNumber::TypeMismatch, shown(word) + " is not a " + type + " number");
  return value;
}

Boolean booleanFrom(LineReader& in, std::string_view word) {
  if (word == "True") return True;
  if (word == "False") return False;
  // Looks at the first character so that a word like "Yes" gets a message naming True and False;
  // something like "5x" goes on and fails in numberFrom.
  if (word.empty() || !(word[0] == '-' || (word[0] >= '0' && word[0] <= '9')))
    in.fail(ErrorNumber::TypeMismatch, shown(word) + " is not True, False or a number");
  return Boolean(numberFrom<Integer>(in, word, "Boolean"));
}

// The even length is checked first, as the loop takes two characters at a time and would otherwise
// read past the word. "00ff" gives 0 and 255; an empty word gives an empty array.
Bytes bytesFrom(LineReader& in, std::string_view word) {
  if (word.size() % 2 != 0) in.fail(ErrorNumber::TypeMismatch, "bytes need two hexadecimal digits each");
  Bytes bytes;
  for (std::size_t i = 0; i < word.size(); i += 2) {
    unsigned char b = 0;
    auto [end, error] = std::from_chars(word.data() + i, word.data() + i + 2, b, 16);
    // The end must be reached as well: "0g" parses its first digit without an error and stops one
    // character short.
    if (error != std::errc() || end != word.data() + i + 2)
      in.fail(ErrorNumber::TypeMismatch, shown(word.substr(i, 2)) + " is not a hexadecimal byte");
    bytes.push_back(b);
  }
  return bytes;
}

// Takes key=value pairs in any order up to the end of the line. Attributes left out keep the
// values of a new font.
FontRef fontFrom(LineReader& in) {
  auto font = Font::create();
  std::set<std::string, std::less<>> seen;
  while (!in.atEnd()) {
    std::string_view key = in.word();
    if (key.empty()) in.fail(ErrorNumber::InvalidPropertyValue, "a font attribute has no name");
    // A repeated key is refused rather than letting the last one win.
    if (!seen.insert(std::string(key)).second)
      in.fail(ErrorNumber::InvalidPropertyValue, "the font attribute " + shown(key) + " is given twice");
    if (!in.take('='))
      in.fail(ErrorNumber::InvalidPropertyValue, "expected '=' after the font attribute " + shown(key));
    if (key == "Name") {
      font->Name = in.quotedText();
    } else if (key == "Size") {
      Single size = numberFrom<Single>(in, in.word(), "Single");
      // from_chars accepts "nan" and "inf" as numbers. The comparison alone would let infinity
      // through, so isfinite is needed as well.
      if (!(std::isfinite(size) && size > 0))
        in.fail(ErrorNumber::InvalidPropertyValue, "a font size must be a number above 0");
      font->Size = size;
    } else if (key == "Bold") {
      font->Bold = booleanFrom(in, in.word());
    } else if (key == "Italic") {
      font->Italic = booleanFrom(in, in.word());
    } else if (key == "Underline") {
      font->Underline = booleanFrom(in, in.word());
    } else if (key == "Strikethrough") {
      font->Strikethrough = booleanFrom(in, in.word());
    } else if (key == "Weight") {
      font->Weight = numberFrom<Integer>(in, in.word(), "Integer");
    } else if (key == "Charset") {
      font->Charset = numberFrom<Integer>(in, in.word(), "Integer");
    } else {
      in.fail(ErrorNumber::InvalidPropertyValue, shown(key) + " is not a font attribute");
    }
  }
  return font;
}

// The type word, matched with its case, picks the reader. Anything after the value is left in
// place, and ReadFormText refuses it.
Variant valueFrom(LineReader& in) {
  std::string_view type = in.word();
  if (type == "Empty") return Variant();
  if (type == "Null") return Variant(Null{});
  if (type == "Nothing") return Variant(ObjectRef());
  if (type == "Integer") return numberFrom<Integer>(in, in.word(), "Integer");
  if (type == "Long") return numberFrom<Long>(in, in.word(), "Long");
  if (type == "LongLong") return numberFrom<LongLong>(in, in.word(), "LongLong");
  if (type == "Single") return numberFrom<Single>(in, in.word(), "Single");
  if (type == "Double") return numberFrom<Double>(in, in.word(), "Double");
  if (type == "Boolean") return booleanFrom(in, in.word());
  if (type == "String") return in.quotedText();
  if (type == "Bytes") return bytesFrom(in, in.word());
  if (type == "Font") return fontFrom(in);
  in.fail(ErrorNumber::InvalidPropertyValue,
          type.empty() ? "the value has no type" : shown(type) + " is not a type of value");
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

// The text is built in full before it is returned, so a value that cannot be kept raises without
// handing back half a form.
std::string WriteFormText(const PropertyBag& bag) {
  std::string text;
  for (const String& name : bag.names()) {
    text += isIdentifier(name) ? toUtf8(name) : quoted(name);
    text += " = ";
    text += valueText(bag.ReadProperty(name), name);
    text += '\n';
  }
  return text;
}

// The bag is returned only when every line has been read, so a fault never yields a partly filled
// one.
PropertyBag ReadFormText(std::string_view text) {
  PropertyBag bag;
  std::size_t number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; the rest is then dropped whole. A final newline does not
    // start another line. Blank lines are counted too, so messages match what an editor shows.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LineReader in(line, number);
    // The position is counted from 1, in bytes of this line.
    if (std::size_t nul = line.find('\0'); nul != std::string_view::npos)
      in.fail(ErrorNumber::InvalidPropertyValue, "a NUL character at byte " + std::to_string(nul + 1));
    // Valid UTF-8, and only that, converts to UTF-16 and back unchanged.
    if (toUtf8(fromUtf8(line)) != line) in.fail(ErrorNumber::InvalidPropertyValue, "the line is not valid UTF-8");
    if (isBlank(line)) continue;

    String name = in.name();
    if (!in.take('=')) in.fail(ErrorNumber::InvalidPropertyValue, "expected '=' after the property name");
    Variant value = valueFrom(in);
    if (!in.atEnd()) in.fail(ErrorNumber::InvalidPropertyValue, "unexpected text after the value");
    // WriteProperty would replace the earlier value without a word, so this must come first. Names
    // are compared once decoded: Rows and "Rows" in quotes are the same name.
    if (bag.contains(name))
      in.fail(ErrorNumber::InvalidPropertyValue, "the property " + shown(toUtf8(name)) + " is given twice");
    // No default is passed, so the bag stores every value, whatever it is.
    bag.WriteProperty(name, value);
  }
  return bag;
}

}  // namespace korvel
