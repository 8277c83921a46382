#include "korvel/platform/services/key_script.h"

#include <array>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"

namespace korvel {

namespace {

constexpr Integer ShiftMask = 1, CtrlMask = 2, AltMask = 4;

struct NamedKey {
  std::u16string_view name;
  Integer code;
};

constexpr std::array<NamedKey, 27> NamedKeys{{
    {u"BACKSPACE", KeyCode::Back}, {u"BS", KeyCode::Back},       {u"BKSP", KeyCode::Back},
    {u"BREAK", 3},                 {u"CAPSLOCK", 20},            {u"DELETE", KeyCode::Delete},
    {u"DEL", KeyCode::Delete},     {u"DOWN", KeyCode::Down},     {u"END", KeyCode::End},
    {u"ENTER", KeyCode::Return},   {u"ESC", KeyCode::Escape},    {u"HELP", 47},
    {u"HOME", KeyCode::Home},      {u"INSERT", 45},              {u"INS", 45},
    {u"LEFT", KeyCode::Left},      {u"NUMLOCK", 144},            {u"PGDN", KeyCode::PageDown},
    {u"PGUP", KeyCode::PageUp},    {u"PRTSC", 44},               {u"RIGHT", KeyCode::Right},
    {u"SCROLLLOCK", 145},          {u"TAB", KeyCode::Tab},       {u"UP", KeyCode::Up},
    {u"ADD", 107},                 {u"SUBTRACT", 109},           {u"MULTIPLY", 106},
}};

[[noreturn]] void unreadable(StringView keys, const char* why) {
  raise(ErrorNumber::InvalidCall, "SendKeys cannot read \"" + toUtf8(keys) + "\": " + why);
}

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

// A key name, or F1 to F16, case-insensitive; 0 when unknown.
Integer namedKeyCode(StringView name) {
  String up;
  for (char16_t c : name) up.push_back(upper(c));
  for (const NamedKey& key : NamedKeys)
    if (key.name == up) return key.code;
  if (up.size() >= 2 && up.size() <= 3 && up[0] == u'F') {
    int n = 0;
    for (std::size_t i = 1; i < up.size(); ++i) {
      if (up[i] < u'0' || up[i] > u'9') return 0;
      n = n * 10 + (up[i] - u'0');
    }
    if (n >= 1 && n <= 16) return Integer(111 + n);
  }
  return 0;
}

class Parser {
 public:
  explicit Parser(StringView keys) : keys_(keys) {}

  std::vector<Keystroke> run() {
    sequence(0, false);
    return out_;
  }

 private:
  // Reads keys up to the end, or up to the ")" closing a group.
  void sequence(Integer groupMask, bool inGroup) {
    Integer mask = 0;
    while (at_ < keys_.size()) {
      char16_t c = keys_[at_++];
      switch (c) {
        case u'+': mask |= ShiftMask; continue;
        case u'^': mask |= CtrlMask; continue;
        case u'%': mask |= AltMask; continue;
        case u'(': sequence(Integer(groupMask | mask), true); break;
        case u')':
          if (!inGroup) unreadable(keys_, "a \")\" closes no group");
          return;
        case u'~': key(KeyCode::Return, Integer(groupMask | mask), 1); break;
        case u'{': braced(Integer(groupMask | mask)); break;
        default: character(c, Integer(groupMask | mask), 1); break;
      }
      mask = 0;
    }
    if (inGroup) unreadable(keys_, "a \"(\" is not closed");
  }

  // "{NAME}", "{NAME n}", "{c}", "{c n}"; "{}}" is a closing brace.
  void braced(Integer mask) {
    std::size_t from = at_;
    std::size_t close = keys_.find(u'}', from + 1 < keys_.size() && keys_[from] == u'}' ? from + 1 : from);
    if (close == StringView::npos) unreadable(keys_, "a \"{\" is not closed");
    StringView inside = keys_.substr(from, close - from);
    at_ = close + 1;
    int repeat = 1;
    std::size_t space = inside.rfind(u' ');
    if (space != StringView::npos && space > 0) {
      repeat = 0;
      for (char16_t d : inside.substr(space + 1)) {
        if (d < u'0' || d > u'9' || repeat > 10000) unreadable(keys_, "a repeat count is not a number");
        repeat = repeat * 10 + (d - u'0');
      }
      inside = inside.substr(0, space);
    }
    if (inside.size() == 1) return character(inside[0], mask, repeat);
    Integer code = namedKeyCode(inside);
    if (code == 0) unreadable(keys_, "unknown key name");
    key(code, mask, repeat);
  }

  void key(Integer code, Integer mask, int repeat) {
    for (int i = 0; i < repeat; ++i) out_.push_back({code, mask, 0});
  }

  // Shift alone types the character as shifted; Ctrl or Alt make it a key
  // down of its letter or digit key.
  void character(char16_t c, Integer mask, int repeat) {
    if ((mask & (CtrlMask | AltMask)) == 0) {
      char16_t typed = mask & ShiftMask ? upper(c) : c;
      for (int i = 0; i < repeat; ++i) out_.push_back({0, 0, typed});
      return;
    }
    char16_t k = upper(c);
    if (!((k >= u'A' && k <= u'Z') || (k >= u'0' && k <= u'9')))
      unreadable(keys_, "Ctrl and Alt combine only with letters and digits");
    key(Integer(k), mask, repeat);
  }

  StringView keys_;
  std::size_t at_ = 0;
  std::vector<Keystroke> out_;
};

}  // namespace

std::vector<Keystroke> parseKeys(StringView keys) { return Parser(keys).run(); }

void deliver(const Keystroke& key, Window& target) {
  if (key.keyCode != 0) target.inputKeyDown(key.keyCode, key.shift);
  else target.inputChar(key.ch);
}

}  // namespace korvel
