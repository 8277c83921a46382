/*
 * Exercises the bag through its reads and writes alone: defaults, the order of names, removal of
 * values equal to a given default, and the copying of fonts. Each test builds its own bag, so none
 * depends on another. Two helpers make fonts and unwrap them from a Variant, so that the checks
 * can look at attributes and at object identity separately.
 */
#include "korvel/platform/services/property_bag.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

FontRef fontNamed(const String& name, Single size) {
  auto font = Font::create();
  font->Name = name;
  font->Size = size;
  return font;
}

// Gives null both for a value that holds no object and for an object that is not a Font, so one
// truth test covers either case.
FontRef fontIn(const Variant& value) {
  auto object = value.get_if<ObjectRef>();
  return object ? std::dynamic_pointer_cast<Font>(*object) : nullptr;
}

TEST(PropertyBagTest, AnAbsentNameGivesTheDefault) {
  PropertyBag bag;
  EXPECT_EQ(bag.ReadProperty(u"Rows", Variant(Long(2))), Variant(Long(2)));
  EXPECT_TRUE(bag.ReadProperty(u"Rows").isEmpty());
  EXPECT_FALSE(bag.contains(u"Rows"));
}

TEST(PropertyBagTest, NamesKeepTheOrderOfTheirFirstWrite) {
  PropertyBag bag;
  bag.WriteProperty(u"BorderStyle", Variant(Long(1)));
  bag.WriteProperty(u"EditData", Variant(True));
  bag.WriteProperty(u"Cols", Variant(Long(4)));
  // The second write changes the value from 1 to 0 but leaves the name in its first place.
  bag.WriteProperty(u"BorderStyle", Variant(Long(0)));
  EXPECT_EQ(bag.names(), (std::vector<String>{u"BorderStyle", u"EditData", u"Cols"}));
  EXPECT_EQ(bag.ReadProperty(u"BorderStyle", Variant(Long(9))), Variant(Long(0)));
  EXPECT_EQ(bag.ReadProperty(u"EditData"), Variant(True));
}

TEST(PropertyBagTest, AValueEqualToTheGivenDefaultIsNotStored) {
  PropertyBag bag;
  bag.WriteProperty(u"Rows", Variant(Long(5)));
  bag.WriteProperty(u"Cols", Variant(Long(2)));
  // Rows already holds 5; writing 2 with a default of 2 removes that entry. Cols also holds 2 but
  // was written without a default, so it stays.
  bag.WriteProperty(u"Rows", Variant(Long(2)), Variant(Long(2)));
  EXPECT_EQ(bag.names(), std::vector<String>{u"Cols"});
  bag.WriteProperty(u"Rows", Variant(Long(3)), Variant(Long(2)));
  EXPECT_EQ(bag.ReadProperty(u"Rows"), Variant(Long(3)));
}

TEST(PropertyBagTest, WithoutADefaultEveryValueIsStored) {
  PropertyBag bag;
  bag.WriteProperty(u"SortOnHeader", Variant(False));
  EXPECT_TRUE(bag.contains(u"SortOnHeader"));
  EXPECT_EQ(bag.ReadProperty(u"SortOnHeader", Variant(True)), Variant(False));
}

TEST(PropertyBagTest, AFontIsStoredByItsAttributesAndReadAsANewObject) {
  PropertyBag bag;
  auto font = fontNamed(u"Arial", 10);
  font->Bold = True;
  bag.WriteProperty(u"Font", Variant(font));
  font->Name = u"Courier New";  // a later change to the caller's font is not saved

  auto first = fontIn(bag.ReadProperty(u"Font"));
  auto second = fontIn(bag.ReadProperty(u"Font"));
  ASSERT_TRUE(first && second);
  // These two compare pointers, not attributes: no two reads may share an object.
  EXPECT_NE(first, font);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Name, u"Arial");
  EXPECT_EQ(first->Size, 10.0f);
  EXPECT_EQ(first->Bold, True);

  first->Size = 20;  // nor is a change to a font read back
  EXPECT_EQ(fontIn(bag.ReadProperty(u"Font"))->Size, 10.0f);
}

TEST(PropertyBagTest, AnAbsentFontGivesTheDefaultObjectItself) {
  PropertyBag bag;
  auto current = fontNamed(u"Arial", 10);
  EXPECT_EQ(fontIn(bag.ReadProperty(u"Font", Variant(current))), current);
}

TEST(PropertyBagTest, FontsAreComparedWithTheDefaultByAttributes) {
  PropertyBag bag;
  // Two separate objects with equal attributes; a comparison by pointer would have stored the
  // first.
  bag.WriteProperty(u"Font", Variant(fontNamed(u"Arial", 10)), Variant(fontNamed(u"Arial", 10)));
  EXPECT_FALSE(bag.contains(u"Font"));
  bag.WriteProperty(u"Font", Variant(fontNamed(u"Arial", 12)), Variant(fontNamed(u"Arial", 10)));
  EXPECT_TRUE(bag.contains(u"Font"));
}

}  // namespace
}  // namespace korvel
