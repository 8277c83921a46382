// Properties a control passes straight through to one of its children: the
// getter reads the child's member, the setter writes it, nothing is kept.
#pragma once

// Defines Class::get_Name() and Class::put_Name(Type) on child's get_Member()
// and put_Member().
#define KORVEL_FORWARD(Class, Type, Name, child, Member)           \
  Type Class::get_##Name() const { return child.get_##Member(); } \
  void Class::put_##Name(Type v) { child.put_##Member(v); }

// The same, with the container told of the change once the child took it.
#define KORVEL_FORWARD_NOTED(Class, Type, Name, child, Member)     \
  Type Class::get_##Name() const { return child.get_##Member(); } \
  void Class::put_##Name(Type v) {                                 \
    child.put_##Member(v);                                         \
    site().PropertyChanged(u## #Name);                             \
  }
