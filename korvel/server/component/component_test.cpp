// The component's C interface from a host's side: only what
// korvel_component.h declares.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "korvel/server/component/korvel_component.h"
#include "testing/scoped_environment.h"
#include "testing/temp_dir.h"

namespace {

// The tests act as a host that sees nothing but the C interface: a class id gives a factory, the
// factory gives a dispatch object, names become ids, and Invoke does the rest. Two structs of the
// test's play the host's side, one receiving events and one posing as a control, and their
// reference counts and recorded names show what the library did to them. They live on the stack,
// so releasing them frees nothing. The objects and locks a test takes must be given back before it
// ends, because the check after each test expects the library to be ready to unload.
const KorvelGuid kVerazerOvoz = {0xD3EC88B5, 0x94B0, 0x410B, {0xBE, 0x50, 0xEB, 0x14, 0x0D, 0x16, 0xA9, 0x5B}};
const KorvelGuid kTessel = {0x22E32B76, 0x7849, 0x44FE, {0xB1, 0xC8, 0xF0, 0x6F, 0x3A, 0x76, 0x2B, 0xBB}};
const KorvelGuid kTesselEvents = {0x2958395B, 0xCD56, 0x4754, {0x92, 0x01, 0x51, 0x28, 0xC3, 0xEE, 0x5D, 0x6B}};
const KorvelGuid kVerazerOvozEvents = {0x521E1142, 0x1BBB, 0x44F1, {0xB7, 0x43, 0x2B, 0x2B, 0xB3, 0xDF, 0xB4, 0x1D}};

// Refuses whatever interface it is asked for, so the library can learn nothing about the object
// through it.
KorvelResult foreignQuery(KorvelUnknown*, const KorvelGuid*, void**) { return KORVEL_E_NOINTERFACE; }
// Serves as both AddRef and Release in the table below; the object is a local variable, so there
// is no count to keep.
uint32_t foreignCount(KorvelUnknown*) { return 1; }
const KorvelUnknownVtbl kForeignVtbl{foreignQuery, foreignCount, foreignCount};

// A C sink whose handler is a function of the test's.
struct Sink {
  // Must stay the first member: the library hands back only a pointer to this face, and of() casts
  // that pointer straight to the whole Sink.
  KorvelEventSink face{&vtbl};
  // Starts at 1 for the test's own reference, so a value of 1 later means the library has given
  // back what it took.
  uint32_t refs = 1;
  std::vector<std::string> names;
  std::function<KorvelResult(const char*, KorvelVariant*, uint32_t)> handler;

  static KorvelResult query(KorvelEventSink*, const KorvelGuid*, void**) { return KORVEL_E_NOINTERFACE; }
  static uint32_t addRef(KorvelEventSink* self) { return ++of(self)->refs; }
  static uint32_t release(KorvelEventSink* self) { return --of(self)->refs; }
  static KorvelResult invoke(KorvelEventSink* self, int32_t, const char* name, KorvelVariant* args, uint32_t count) {
    // The name is recorded before the handler runs, so an event still shows up in names when its
    // handler fails, throws or unadvises a sink.
    of(self)->names.push_back(name);
    // With no handler set the event is simply accepted, which lets a test set up its grid before
    // it starts to interfere.
    return of(self)->handler ? of(self)->handler(name, args, count) : KORVEL_S_OK;
  }
  static Sink* of(KorvelEventSink* self) { return reinterpret_cast<Sink*>(self); }
  static constexpr KorvelEventSinkVtbl vtbl{query, addRef, release, invoke};
};

// A host's own control: a dispatch object of the test's, which records what
// the library does to it by name.
struct HostControl {
  // First member for the same reason as in Sink: of() relies on the face and the object sharing an
  // address.
  KorvelDispatch face{&vtbl};
  uint32_t refs = 1;
  std::vector<std::string> calls;
  // A name's position is its dispid, so "Visible" is 4; idOfName and invoke both depend on this
  // order.
  static constexpr const char* kNames[] = {"Left", "Top", "Width", "Height", "Visible", "ZOrder"};

  static HostControl* of(KorvelDispatch* self) { return reinterpret_cast<HostControl*>(self); }
  static KorvelResult query(KorvelDispatch*, const KorvelGuid*, void**) { return KORVEL_E_NOINTERFACE; }
  static uint32_t addRef(KorvelDispatch* self) { return ++of(self)->refs; }
  static uint32_t release(KorvelDispatch* self) { return --of(self)->refs; }
  static KorvelResult idOfName(KorvelDispatch*, const char* name, int32_t* dispid) {
    // The bound must match the number of entries in kNames, and the comparison is case-sensitive.
    // An unknown name leaves *dispid as it was.
    for (int32_t i = 0; i < 6; ++i)
      if (std::strcmp(name, kNames[i]) == 0) return *dispid = i, KORVEL_S_OK;
    return KORVEL_DISP_E_UNKNOWNNAME;
  }
  // Turns each call into a short text the tests can compare: a put of false to "Visible" becomes
  // "Visible=0". The dispid is used as an index, so it has to be one that idOfName gave out.
  static KorvelResult invoke(KorvelDispatch* self, int32_t dispid, uint16_t flags, KorvelVariant* args, uint32_t count,
                             KorvelVariant*, KorvelError* error) {
    // The flags are compared as a whole, so only a pure method call is written with "()"; anything
    // else is written as a put.
    std::string call = std::string(kNames[dispid]) + (flags == KORVEL_DISPATCH_METHOD ? "()" : "=");
    // The value is added only for a single argument of one of these three types; other calls are
    // recorded by name alone. A true boolean of -1 would read "Visible=-1".
    if (count == 1 && args[0].vt == KORVEL_VT_I4) call += std::to_string(args[0].value.lVal);
    if (count == 1 && args[0].vt == KORVEL_VT_I2) call += std::to_string(args[0].value.iVal);
    if (count == 1 && args[0].vt == KORVEL_VT_BOOL) call += std::to_string(args[0].value.boolVal);
    // Recorded before the refusal below, so a refused call counts as an attempt too.
    of(self)->calls.push_back(call);
    if (of(self)->refuse) {
      error->number = 380;
      std::strcpy(error->description, "Invalid property value");
      return KORVEL_DISP_E_EXCEPTION;
    }
    return KORVEL_S_OK;
  }
  static KorvelResult advise(KorvelDispatch*, const KorvelGuid*, KorvelEventSink*, uint32_t*) {
    return KORVEL_CONNECT_E_NOCONNECTION;
  }
  static KorvelResult unadvise(KorvelDispatch*, uint32_t) { return KORVEL_CONNECT_E_NOCONNECTION; }
  static constexpr KorvelDispatchVtbl vtbl{query, addRef, release, idOfName, invoke, advise, unadvise};
  // Can be switched between calls, so one test sees the same control first accept a put and then
  // refuse it.
  bool refuse = false;
};

class ComponentTest : public ::testing::Test {
 protected:
  // Returns an object with one reference that the caller has to release. The factory is released
  // at once, since the object does not need it to stay alive.
  KorvelDispatch* create(const KorvelGuid& clsid) {
    KorvelClassFactory* factory = nullptr;
    EXPECT_EQ(DllGetClassObject(&clsid, &KORVEL_IID_ICLASSFACTORY, reinterpret_cast<void**>(&factory)), KORVEL_S_OK);
    KorvelDispatch* object = nullptr;
    EXPECT_EQ(factory->vtbl->CreateInstance(factory, nullptr, &KORVEL_IID_IDISPATCH, reinterpret_cast<void**>(&object)),
              KORVEL_S_OK);
    factory->vtbl->Release(factory);
    return object;
  }
  // A name that cannot be resolved fails the test with that name in the message, but the test goes
  // on with id 0.
  int32_t id(KorvelDispatch* object, const char* name) {
    int32_t dispid = 0;
    EXPECT_EQ(object->vtbl->GetIdOfName(object, name, &dispid), KORVEL_S_OK) << name;
    return dispid;
  }
  // Sends the value as a 32-bit integer and asks for neither a result nor error details; tests
  // that check the error call Invoke themselves.
  KorvelResult put(KorvelDispatch* object, const char* name, int32_t value) {
    KorvelVariant v{KORVEL_VT_I4, {}};
    v.value.lVal = value;
    return object->vtbl->Invoke(object, id(object, name), KORVEL_DISPATCH_PROPERTYPUT, &v, 1, nullptr, nullptr);
  }
  // Runs after each test and fails it if an object or a server lock is left over. The counts
  // belong to the whole library, so a leak would also show in later tests of the same process.
  void TearDown() override { EXPECT_EQ(DllCanUnloadNow(), KORVEL_S_OK); }
};

TEST_F(ComponentTest, FactoriesAndObjectsAnswerOnlyForTheirInterfaces) {
  const KorvelGuid none = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // Starts as a non-null pointer so that the null check after the failed call proves the call
  // itself cleared it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(DllGetClassObject(&none, &KORVEL_IID_ICLASSFACTORY, &object), KORVEL_CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(DllGetClassObject(&kTessel, &KORVEL_IID_IDISPATCH, &object), KORVEL_E_NOINTERFACE);
  EXPECT_EQ(DllGetClassObject(&kTessel, &KORVEL_IID_ICLASSFACTORY, nullptr), KORVEL_E_POINTER);

  KorvelClassFactory* factory = nullptr;
  ASSERT_EQ(DllGetClassObject(&kTessel, &KORVEL_IID_IUNKNOWN, reinterpret_cast<void**>(&factory)), KORVEL_S_OK);
  // The factory alone counts as something alive, before it has created any object.
  EXPECT_EQ(DllCanUnloadNow(), KORVEL_S_FALSE);
  // The factory is passed as the outer object. IUnknown is an interface the object does support,
  // so the refusal comes from the aggregation and not from the interface.
  EXPECT_EQ(factory->vtbl->CreateInstance(factory, reinterpret_cast<KorvelUnknown*>(factory), &KORVEL_IID_IUNKNOWN,
                                          &object),
            KORVEL_CLASS_E_NOAGGREGATION);
  // The id of the event interface is good for Advise only; the object does not hand it out as an
  // interface of its own.
  EXPECT_EQ(factory->vtbl->CreateInstance(factory, nullptr, &kTesselEvents, &object), KORVEL_E_NOINTERFACE);
  // A lock keeps the library loaded with no object alive.
  factory->vtbl->LockServer(factory, 1);
  EXPECT_EQ(factory->vtbl->Release(factory), 0u);
  EXPECT_EQ(DllCanUnloadNow(), KORVEL_S_FALSE);
  // A second factory can undo the lock taken through the first, because the lock belongs to the
  // library and not to a factory.
  ASSERT_EQ(DllGetClassObject(&kTessel, &KORVEL_IID_ICLASSFACTORY, reinterpret_cast<void**>(&factory)), KORVEL_S_OK);
  factory->vtbl->LockServer(factory, 0);
  factory->vtbl->Release(factory);
  EXPECT_EQ(DllCanUnloadNow(), KORVEL_S_OK);

  KorvelDispatch* records = create(kTessel);
  // One IUnknown, the same from either face; it leads back to the same IDispatch.
  KorvelUnknown* unknown = nullptr;
  KorvelUnknown* again = nullptr;
  KorvelDispatch* dispatch = nullptr;
  EXPECT_EQ(records->vtbl->QueryInterface(records, &KORVEL_IID_IUNKNOWN, reinterpret_cast<void**>(&unknown)),
            KORVEL_S_OK);
  EXPECT_EQ(unknown->vtbl->QueryInterface(unknown, &KORVEL_IID_IUNKNOWN, reinterpret_cast<void**>(&again)),
            KORVEL_S_OK);
  EXPECT_EQ(again, unknown);
  EXPECT_EQ(unknown->vtbl->QueryInterface(unknown, &KORVEL_IID_IDISPATCH, reinterpret_cast<void**>(&dispatch)),
            KORVEL_S_OK);
  EXPECT_EQ(dispatch, records);
  again->vtbl->Release(again);
  dispatch->vtbl->Release(dispatch);
  // Both faces share one count: creation gives 1, the three queries raise it to 4, the two
  // releases above leave 2, and this one leaves 1 for records.
  EXPECT_EQ(unknown->vtbl->Release(unknown), 1u);
  EXPECT_EQ(records->vtbl->QueryInterface(records, &KORVEL_IID_ICLASSFACTORY, &object), KORVEL_E_NOINTERFACE);
  EXPECT_EQ(records->vtbl->Release(records), 0u);
}

TEST_F(ComponentTest, FailuresComeWithTheirResultNumberAndDescription) {
  KorvelDispatch* grid = create(kTessel);
  KorvelError error{};
  KorvelVariant args[2]{};
  args[0].vt = KORVEL_VT_I4;
  // The name resolves, and the failure comes only when the put is tried.
  EXPECT_EQ(grid->vtbl->Invoke(grid, id(grid, "TotalRecord"), KORVEL_DISPATCH_PROPERTYPUT, args, 1, nullptr, &error),
            KORVEL_DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(error.number, 438);
  EXPECT_STREQ(error.description, "Object doesn't support this property or method");
  KorvelVariantSetString(&args[0], "many");
  EXPECT_EQ(grid->vtbl->Invoke(grid, id(grid, "Rows"), KORVEL_DISPATCH_PROPERTYPUT, args, 1, nullptr, &error),
            KORVEL_DISP_E_TYPEMISMATCH);
  EXPECT_EQ(error.number, 13);
  // Errors 438 and 13 have result codes of their own; 91 arrives under the general exception code,
  // so the caller has to read error.number to tell it apart.
  EXPECT_EQ(grid->vtbl->Invoke(grid, id(grid, "Show_Record"), KORVEL_DISPATCH_METHOD, args, 1, nullptr, &error),
            KORVEL_DISP_E_EXCEPTION);
  EXPECT_EQ(error.number, 91);  // no database given
  KorvelVariantClear(&args[0]);
  EXPECT_EQ(args[0].vt, KORVEL_VT_EMPTY);
  // A method and a get asked for at once: the member's own accessor answers.
  KorvelVariant rows{};
  EXPECT_EQ(grid->vtbl->Invoke(grid, id(grid, "Rows"), KORVEL_DISPATCH_METHOD | KORVEL_DISPATCH_PROPERTYGET, nullptr,
                               0, &rows, nullptr),
            KORVEL_S_OK);
  EXPECT_EQ(rows.vt, KORVEL_VT_I4);
  // The only put to Rows in this test failed, so 2 is the value a new grid starts with.
  EXPECT_EQ(rows.value.lVal, 2);
  grid->vtbl->Release(grid);
}

TEST_F(ComponentTest, ObjectsOfTheLibraryCrossAndComeBack) {
  KorvelDispatch* grid = create(kTessel);
  KorvelVariant font{};
  ASSERT_EQ(grid->vtbl->Invoke(grid, id(grid, "Font"), KORVEL_DISPATCH_PROPERTYGET, nullptr, 0, &font, nullptr),
            KORVEL_S_OK);
  ASSERT_EQ(font.vt, KORVEL_VT_UNKNOWN);
  KorvelDispatch* other = create(kTessel);
  // The variant read from one grid goes unchanged into another, which shows that the library
  // recognises its own object when it comes back.
  EXPECT_EQ(other->vtbl->Invoke(other, id(other, "Font"), KORVEL_DISPATCH_PROPERTYPUTREF, &font, 1, nullptr, nullptr),
            KORVEL_S_OK);
  KorvelUnknown* unknown = nullptr;
  EXPECT_EQ(font.value.unknown->vtbl->QueryInterface(font.value.unknown, &KORVEL_IID_IUNKNOWN,
                                                     reinterpret_cast<void**>(&unknown)),
            KORVEL_S_OK);
  // The query made it 2 and this release leaves 1, the reference held by font. The put into the
  // other grid therefore kept no reference to this C object.
  EXPECT_EQ(unknown->vtbl->Release(unknown), 1u);
  KorvelVariantClear(&font);
  // An object the library did not make is refused.
  KorvelUnknown foreign{&kForeignVtbl};
  KorvelVariant value{KORVEL_VT_UNKNOWN, {}};
  value.value.unknown = &foreign;
  KorvelError error{};
  EXPECT_EQ(other->vtbl->Invoke(other, id(other, "Font"), KORVEL_DISPATCH_PROPERTYPUTREF, &value, 1, nullptr, &error),
            KORVEL_DISP_E_TYPEMISMATCH);
  EXPECT_EQ(error.number, 13);
  other->vtbl->Release(other);
  grid->vtbl->Release(grid);
}

TEST_F(ComponentTest, EventsReachEverySinkAndAdviseChecksTheInterface) {
  KorvelDispatch* grid = create(kTessel);
  Sink first, second;
  uint32_t a = 0, b = 0;
  // The id belongs to the other control's events, so this control refuses the sink and the cookie
  // is not usable.
  EXPECT_EQ(grid->vtbl->Advise(grid, &kVerazerOvozEvents, &first.face, &a), KORVEL_CONNECT_E_NOCONNECTION);
  ASSERT_EQ(grid->vtbl->Advise(grid, &kTesselEvents, &first.face, &a), KORVEL_S_OK);
  // A null interface id is accepted as well and skips the check made above.
  ASSERT_EQ(grid->vtbl->Advise(grid, nullptr, &second.face, &b), KORVEL_S_OK);
  // The first sink writes the value the second then sees, and stops the second.
  first.handler = [&](const char* name, KorvelVariant* args, uint32_t) {
    if (std::strcmp(name, "EnterCell") == 0) KorvelVariantSetString(&args[2], "from the first");
    if (std::strcmp(name, "RowColChange") == 0) grid->vtbl->Unadvise(grid, b);
    return KORVEL_S_OK;
  };
  std::string seen;
  second.handler = [&](const char* name, KorvelVariant* args, uint32_t) {
    if (std::strcmp(name, "EnterCell") == 0) seen = args[2].value.strVal;
    return KORVEL_S_OK;
  };
  EXPECT_EQ(put(grid, "row", 1), KORVEL_S_OK);
  EXPECT_EQ(put(grid, "Rows", 4), KORVEL_S_OK);
  EXPECT_EQ(put(grid, "row", 2), KORVEL_S_OK);
  // The lists hold a single round of events, so setting row to 1 and Rows to 4 raised none; only
  // the move to row 2 did.
  EXPECT_EQ(first.names, (std::vector<std::string>{"LeaveCell", "RowColChange", "EnterCell"}));
  // The second sink was dropped while the first handled RowColChange, so it misses that very event
  // as well as EnterCell.
  EXPECT_EQ(second.names, (std::vector<std::string>{"LeaveCell"}));
  EXPECT_EQ(second.refs, 1u);
  // The cookie was used up by the Unadvise inside the handler, so a second use finds no
  // connection.
  EXPECT_EQ(grid->vtbl->Unadvise(grid, b), KORVEL_CONNECT_E_NOCONNECTION);

  // A sink's failure reaches the control as a handler's error would.
  first.handler = [](const char*, KorvelVariant*, uint32_t) { return KORVEL_E_FAIL; };
  KorvelError error{};
  KorvelVariant three{KORVEL_VT_I4, {}};
  three.value.lVal = 3;
  EXPECT_EQ(grid->vtbl->Invoke(grid, id(grid, "row"), KORVEL_DISPATCH_PROPERTYPUT, &three, 1, nullptr, &error),
            KORVEL_DISP_E_EXCEPTION);
  EXPECT_EQ(error.number, 440);
  // The text names the first event of the move and gives the sink's result, KORVEL_E_FAIL, in
  // hexadecimal.
  EXPECT_STREQ(error.description, "The event sink of LeaveCell failed with 0x80004005");
  EXPECT_EQ(grid->vtbl->Release(grid), 0u);
  EXPECT_EQ(first.refs, 1u);  // released with the object
}

// Whatever a C++ host's sink throws stops at the C boundary as error 51,
// naming what was thrown.
TEST_F(ComponentTest, ASinkThatThrowsFailsTheCallWithAnInternalError) {
  // Each case pairs something to throw with the exact text expected. The type names are spelled as
  // libstdc++ has them, so the string case depends on the standard library in use. Only the
  // std::exception type also adds its what() text.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { throw 7; }, "Internal error: the event sink of LeaveCell threw int"},
      {[] { throw std::string("text"); },
       "Internal error: the event sink of LeaveCell threw std::__cxx11::basic_string<char, std::char_traits<char>, "
       "std::allocator<char> >"},
      {[] { throw std::runtime_error("gone"); }, "Internal error: the event sink of LeaveCell threw std::runtime_error: gone"},
  };
  for (const auto& c : cases) {
    const std::function<void()>& thrower = c.first;
    SCOPED_TRACE(c.second);
    KorvelDispatch* grid = create(kTessel);
    Sink sink;
    uint32_t cookie = 0;
    ASSERT_EQ(grid->vtbl->Advise(grid, nullptr, &sink.face, &cookie), KORVEL_S_OK);
    ASSERT_EQ(put(grid, "Rows", 4), KORVEL_S_OK);
    // Set after Rows has been changed, so the throw can only come from the row move under test.
    sink.handler = [&thrower](const char*, KorvelVariant*, uint32_t) -> KorvelResult {
      thrower();
      return KORVEL_S_OK;
    };
    KorvelError error{};
    KorvelVariant two{KORVEL_VT_I4, {}};
    two.value.lVal = 2;
    EXPECT_EQ(grid->vtbl->Invoke(grid, id(grid, "row"), KORVEL_DISPATCH_PROPERTYPUT, &two, 1, nullptr, &error),
              KORVEL_DISP_E_EXCEPTION);
    EXPECT_EQ(error.number, 51);
    EXPECT_STREQ(error.description, c.second);
    grid->vtbl->Release(grid);
  }
}

TEST_F(ComponentTest, AnUnlockWithNoLockHeldIsRefusedAndChangesNothing) {
  KorvelClassFactory* factory = nullptr;
  ASSERT_EQ(DllGetClassObject(&kTessel, &KORVEL_IID_ICLASSFACTORY, reinterpret_cast<void**>(&factory)), KORVEL_S_OK);
  // No lock is held yet, so the count stays at 0; the lock that follows then brings it to exactly
  // 1.
  EXPECT_EQ(factory->vtbl->LockServer(factory, 0), KORVEL_E_UNEXPECTED);
  EXPECT_EQ(factory->vtbl->LockServer(factory, 1), KORVEL_S_OK);
  factory->vtbl->Release(factory);
  EXPECT_EQ(DllCanUnloadNow(), KORVEL_S_FALSE);
  ASSERT_EQ(DllGetClassObject(&kTessel, &KORVEL_IID_ICLASSFACTORY, reinterpret_cast<void**>(&factory)), KORVEL_S_OK);
  EXPECT_EQ(factory->vtbl->LockServer(factory, 0), KORVEL_S_OK);
  // The previous call took the count from 1 to 0. Had this one lowered it to -1, the library would
  // never again look ready to unload, since both counts must be 0.
  EXPECT_EQ(factory->vtbl->LockServer(factory, 0), KORVEL_E_UNEXPECTED);
  factory->vtbl->Release(factory);
  EXPECT_EQ(DllCanUnloadNow(), KORVEL_S_OK);  // and TearDown sees it still
}

TEST_F(ComponentTest, TheLastReleaseInsideAHandlerEndsTheObjectOnceTheCallReturns) {
  KorvelDispatch* grid = create(kTessel);
  Sink sink;
  uint32_t cookie = 0;
  grid->vtbl->Advise(grid, nullptr, &sink.face, &cookie);
  sink.handler = [&](const char* name, KorvelVariant*, uint32_t) {
    if (std::strcmp(name, "LeaveCell") == 0) {
      // Gives up the only reference during the first of three events. The count is 0, yet the grid
      // has to last until the running Invoke is finished with it.
      EXPECT_EQ(grid->vtbl->Release(grid), 0u);
    }
    return KORVEL_S_OK;
  };
  EXPECT_EQ(put(grid, "Rows", 4), KORVEL_S_OK);
  EXPECT_EQ(DllCanUnloadNow(), KORVEL_S_FALSE);
  // The grid is gone once this returns, so nothing below may use it and there is no Release at the
  // end.
  EXPECT_EQ(put(grid, "row", 2), KORVEL_S_OK);
  // The two events after LeaveCell still arrive, which proves the object outlived its last
  // reference for the rest of the call.
  EXPECT_EQ(sink.names, (std::vector<std::string>{"LeaveCell", "RowColChange", "EnterCell"}));
  EXPECT_EQ(sink.refs, 1u);
}

// The enhanced grid hides a host's control registered for a column when a
// cell is left, reaching it by name; the grid holds a reference to it while
// it is registered.
TEST_F(ComponentTest, AHostsOwnObjectIsReachedByName) {
  KorvelDispatch* grid = create(kVerazerOvoz);
  HostControl host;
  EXPECT_EQ(put(grid, "Cols", 4), KORVEL_S_OK);
  KorvelVariant editData{KORVEL_VT_BOOL, {}};
  // True in a variant boolean is -1, with all bits set.
  editData.value.boolVal = -1;
  EXPECT_EQ(grid->vtbl->Invoke(grid, id(grid, "EditData"), KORVEL_DISPATCH_PROPERTYPUT, &editData, 1, nullptr,
                               nullptr),
            KORVEL_S_OK);
  KorvelVariant add[2]{};
  // The first argument is the column and the second the control to register for it.
  add[0].vt = KORVEL_VT_I4, add[0].value.lVal = 1;
  add[1].vt = KORVEL_VT_DISPATCH, add[1].value.dispatch = &host.face;
  EXPECT_EQ(grid->vtbl->Invoke(grid, id(grid, "AddControl"), KORVEL_DISPATCH_METHOD, add, 2, nullptr, nullptr),
            KORVEL_S_OK);
  EXPECT_EQ(add[1].value.dispatch, &host.face);  // by reference, and unchanged
  // One reference is the test's and the other the grid's, taken when the control was registered.
  EXPECT_EQ(host.refs, 2u);
  EXPECT_EQ(put(grid, "col", 2), KORVEL_S_OK);
  EXPECT_EQ(host.calls, std::vector<std::string>{"Visible=0"});
  // A refusal reaches the grid's handler, which reports it and ends.
  host.refuse = true;
  // The put still succeeds although the control refuses to be hidden: the error does not travel on
  // to the caller.
  EXPECT_EQ(put(grid, "col", 3), KORVEL_S_OK);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Visible=0", "Visible=0"}));
  EXPECT_EQ(grid->vtbl->Invoke(grid, id(grid, "ClearAllControl"), KORVEL_DISPATCH_METHOD, nullptr, 0, nullptr,
                               nullptr),
            KORVEL_S_OK);
  // Clearing the registrations gives back the grid's reference at once, while the grid itself is
  // still alive.
  EXPECT_EQ(host.refs, 1u);
  grid->vtbl->Release(grid);
}

TEST_F(ComponentTest, RegistrationAndTheProgrammaticIdentifier) {
  korvel::testing::TempDir dir;
  korvel::testing::ScopedEnvironment registry("KORVEL_REGISTRY", (dir / "registry").string());
  KorvelGuid clsid{};
  // The registry file has not been written yet, and the lookup answers "not registered" just as it
  // does after the class is removed again.
  EXPECT_EQ(KorvelClassIdFromProgId("Korvel.Tessel", &clsid), KORVEL_REGDB_E_CLASSNOTREG);
  ASSERT_EQ(DllRegisterServer(), KORVEL_S_OK);
  // Registered as "Korvel.Tessel" but looked up in lower case: the match ignores case.
  ASSERT_EQ(KorvelClassIdFromProgId("korvel.tessel", &clsid), KORVEL_S_OK);
  // Comparing bytes works because the fields of a GUID, 4 + 2 + 2 + 8 bytes, fill its 16 bytes
  // without padding.
  EXPECT_EQ(std::memcmp(&clsid, &kTessel, sizeof clsid), 0);
  EXPECT_EQ(DllUnregisterServer(), KORVEL_S_OK);
  EXPECT_EQ(KorvelClassIdFromProgId("Korvel.Tessel", &clsid), KORVEL_REGDB_E_CLASSNOTREG);
  korvel::testing::ScopedEnvironment folder("KORVEL_REGISTRY", dir.path().string());  // a folder: no file there
  EXPECT_EQ(DllRegisterServer(), KORVEL_SELFREG_E_CLASS);
}

}  // namespace
