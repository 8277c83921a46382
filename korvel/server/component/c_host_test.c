/* A host in plain C, as one that knows only the component's C interface:
 * loads libkorvel.so, registers it into a registry file of its own, creates
 * each class by its programmatic identifier, sets and reads properties by
 * name (an indexed one among them), receives an event, releases everything
 * and sees DllCanUnloadNow say yes. Usage: korvel_c_host_test LIBRARY. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "korvel/server/component/korvel_component.h"

static int failures = 0;

/* A failed check is reported and counted and the run goes on; main turns the count into the exit
   status. The do/while makes the macro one statement, so it can stand under an if. */
#define CHECK(condition)                                             \
  do {                                                               \
    if (!(condition)) {                                              \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      ++failures;                                                    \
    }                                                                \
  } while (0)

typedef KorvelResult (*Plain)(void);
typedef KorvelResult (*GetClassObject)(const KorvelGuid*, const KorvelGuid*, void**);
typedef KorvelResult (*ClassIdFromProgId)(const char*, KorvelGuid*);
typedef void (*VariantClear)(KorvelVariant*);
typedef KorvelResult (*VariantSetString)(KorvelVariant*, const char*);

/* Filled by main from the loaded library, before the functions that drive a grid use them. */
static GetClassObject getClassObject;
static ClassIdFromProgId classIdFromProgId;
static VariantClear variantClear;
static VariantSetString variantSetString;
static Plain canUnloadNow;

/* A sink that records the last event and moves LeaveCell's row on by 100. */
typedef struct Sink {
  /* Must stay first: the functions below cast a pointer to the face back to the Sink. */
  KorvelEventSink face;
  unsigned refs;
  int events;
  int leaveCells;
  int32_t leftRow;
} Sink;

/* Answers to whatever interface is asked for and counts the reference it hands out. */
static KorvelResult sinkQuery(KorvelEventSink* self, const KorvelGuid* iid, void** out) {
  (void)iid;
  *out = self;
  self->vtbl->AddRef(self);
  return KORVEL_S_OK;
}
static uint32_t sinkAddRef(KorvelEventSink* self) { return ++((Sink*)self)->refs; }
/* Only counts. The sink lives on its user's stack, so reaching zero frees nothing. */
static uint32_t sinkRelease(KorvelEventSink* self) { return --((Sink*)self)->refs; }
static KorvelResult sinkInvoke(KorvelEventSink* self, int32_t dispid, const char* name, KorvelVariant* args,
                               uint32_t count) {
  Sink* sink = (Sink*)self;
  ++sink->events;
  (void)dispid;
  /* The type is checked before lVal is read, since the union holds other kinds of value too. */
  if (strcmp(name, "LeaveCell") == 0 && count == 2 && args[0].vt == KORVEL_VT_I4) {
    ++sink->leaveCells;
    sink->leftRow = args[0].value.lVal;
    args[0].value.lVal += 100; /* by reference: the control sees it */
  }
  return KORVEL_S_OK;
}
static const KorvelEventSinkVtbl sinkVtbl = {sinkQuery, sinkAddRef, sinkRelease, sinkInvoke};

static int32_t idOf(KorvelDispatch* object, const char* name) {
  int32_t id = 0;
  CHECK(object->vtbl->GetIdOfName(object, name, &id) == KORVEL_S_OK);
  return id;
}

/* A property without an index takes its value as the one argument. */
static KorvelResult putLong(KorvelDispatch* object, const char* name, int32_t value) {
  KorvelVariant arg = {KORVEL_VT_I4, {0}};
  arg.value.lVal = value;
  return object->vtbl->Invoke(object, idOf(object, name), KORVEL_DISPATCH_PROPERTYPUT, &arg, 1, NULL, NULL);
}

static int32_t getLong(KorvelDispatch* object, const char* name) {
  KorvelVariant result = {KORVEL_VT_EMPTY, {0}};
  CHECK(object->vtbl->Invoke(object, idOf(object, name), KORVEL_DISPATCH_PROPERTYGET, NULL, 0, &result, NULL) ==
        KORVEL_S_OK);
  CHECK(result.vt == KORVEL_VT_I4);
  return result.value.lVal;
}

/* Goes from identifier to class id to factory to object. The caller owns the one reference that
   comes back, or gets NULL; the factory is let go at once because the object does not depend on
   it. */
static KorvelDispatch* create(const char* progId) {
  KorvelGuid clsid;
  KorvelClassFactory* factory = NULL;
  KorvelDispatch* object = NULL;
  CHECK(classIdFromProgId(progId, &clsid) == KORVEL_S_OK);
  CHECK(getClassObject(&clsid, &KORVEL_IID_ICLASSFACTORY, (void**)&factory) == KORVEL_S_OK);
  if (!factory) return NULL;
  CHECK(factory->vtbl->CreateInstance(factory, NULL, &KORVEL_IID_IDISPATCH, (void**)&object) == KORVEL_S_OK);
  factory->vtbl->Release(factory);
  return object;
}

/* The enhanced grid: an indexed property, an error, and LeaveCell with its
 * by-reference row. */
static void driveEnhancedGrid(void) {
  KorvelDispatch* grid = create("Korvel.VerazerOvoz");
  /* Starts with one reference, the test's own, so Advise shows as 2. */
  Sink sink = {{&sinkVtbl}, 1, 0, 0, 0};
  uint32_t cookie = 0;
  KorvelVariant cell[3];
  KorvelVariant text = {KORVEL_VT_EMPTY, {0}};
  KorvelError error = {0, ""};
  if (!grid) return;

  CHECK(putLong(grid, "rows", 6) == KORVEL_S_OK); /* names in any case */
  CHECK(putLong(grid, "Cols", 4) == KORVEL_S_OK);
  CHECK(getLong(grid, "Rows") == 6);

  /* Indexes come first, row then column, and the new value last; the read below passes the same
     array with a count of 2 to leave the value out. */
  cell[0].vt = KORVEL_VT_I4, cell[0].value.lVal = 2;
  cell[1].vt = KORVEL_VT_I4, cell[1].value.lVal = 3;
  cell[2].vt = KORVEL_VT_EMPTY;
  /* Two UTF-8 bytes for one letter, which must survive the way into the library's strings and
     back. */
  variantSetString(&cell[2], "Zo\xc3\xab");
  CHECK(grid->vtbl->Invoke(grid, idOf(grid, "TextMatrix"), KORVEL_DISPATCH_PROPERTYPUT, cell, 3, NULL, NULL) ==
        KORVEL_S_OK);
  CHECK(grid->vtbl->Invoke(grid, idOf(grid, "TextMatrix"), KORVEL_DISPATCH_PROPERTYGET, cell, 2, &text, NULL) ==
        KORVEL_S_OK);
  CHECK(text.vt == KORVEL_VT_BSTR && strcmp(text.value.strVal, "Zo\xc3\xab") == 0);
  /* The library allocated these strings, so it also frees them. */
  variantClear(&text);
  variantClear(&cell[2]);

  /* The grid's own refusal comes back with its number. */
  cell[0].value.lVal = 99;
  /* Row 99 is past the 6 rows set above. */
  CHECK(grid->vtbl->Invoke(grid, idOf(grid, "TextMatrix"), KORVEL_DISPATCH_PROPERTYGET, cell, 2, &text, &error) ==
        KORVEL_DISP_E_EXCEPTION);
  CHECK(error.number == 381);
  /* One index where two are needed is a wrong argument count, with its own result beside the
     number. */
  CHECK(grid->vtbl->Invoke(grid, idOf(grid, "TextMatrix"), KORVEL_DISPATCH_PROPERTYGET, cell, 1, &text, &error) ==
        KORVEL_DISP_E_BADPARAMCOUNT);
  CHECK(error.number == 450);
  {
    int32_t id = 0;
    CHECK(grid->vtbl->GetIdOfName(grid, "NoSuchMember", &id) == KORVEL_DISP_E_UNKNOWNNAME);
  }

  CHECK(grid->vtbl->Advise(grid, NULL, &sink.face, &cookie) == KORVEL_S_OK);
  CHECK(sink.refs == 2);
  /* The current row goes from 1 to 3, so LeaveCell reports row 1, the row being left. The sink
     answers with 101 in its place, and the assignment still succeeds. */
  CHECK(putLong(grid, "row", 3) == KORVEL_S_OK);
  CHECK(sink.leaveCells == 1);
  CHECK(sink.leftRow == 1);
  CHECK(grid->vtbl->Unadvise(grid, cookie) == KORVEL_S_OK);
  CHECK(grid->vtbl->Unadvise(grid, cookie) == KORVEL_CONNECT_E_NOCONNECTION);
  CHECK(sink.refs == 1);
  /* With the sink gone, moving the row again must not reach it. */
  sink.events = 0;
  CHECK(putLong(grid, "row", 4) == KORVEL_S_OK);
  CHECK(sink.events == 0);

  /* The grid still lives, so the library must refuse to be unloaded. */
  CHECK(canUnloadNow() == KORVEL_S_FALSE);
  CHECK(grid->vtbl->Release(grid) == 0);
}

/* The record grid: an indexed property of its own and a method. */
static void driveRecordGrid(void) {
  KorvelDispatch* records = create("Korvel.Tessel");
  KorvelVariant args[2];
  KorvelVariant hidden = {KORVEL_VT_EMPTY, {0}};
  if (!records) return;
  CHECK(putLong(records, "Cols", 3) == KORVEL_S_OK);
  args[0].vt = KORVEL_VT_I4, args[0].value.lVal = 2;
  args[1].vt = KORVEL_VT_BOOL, args[1].value.boolVal = -1;
  /* The index 2 comes first and the value last; reading passes the index alone. -1 is True. */
  CHECK(records->vtbl->Invoke(records, idOf(records, "HideCol"), KORVEL_DISPATCH_PROPERTYPUT, args, 2, NULL,
                              NULL) == KORVEL_S_OK);
  CHECK(records->vtbl->Invoke(records, idOf(records, "HideCol"), KORVEL_DISPATCH_PROPERTYGET, args, 1, &hidden,
                              NULL) == KORVEL_S_OK);
  CHECK(hidden.vt == KORVEL_VT_BOOL && hidden.value.boolVal == -1);
  CHECK(records->vtbl->Invoke(records, idOf(records, "Clear"), KORVEL_DISPATCH_METHOD, NULL, 0, NULL, NULL) ==
        KORVEL_S_OK);
  CHECK(records->vtbl->Release(records) == 0);
}

int main(int argc, char** argv) {
  char registry[] = "/tmp/korvel-c-host-XXXXXX";
  void* library;
  int fd;
  if (argc != 2) {
    fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
    return 2;
  }
  fd = mkstemp(registry);
  if (fd < 0) return 2;
  close(fd);
  /* Set before the library is loaded and registers itself, so registration goes to the temporary
     file and not to a shared registry. */
  setenv("KORVEL_REGISTRY", registry, 1);

  /* RTLD_NOW resolves functions at loading, so an unresolved one fails here and not in a later
     call. */
  library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  getClassObject = (GetClassObject)dlsym(library, "DllGetClassObject");
  classIdFromProgId = (ClassIdFromProgId)dlsym(library, "KorvelClassIdFromProgId");
  variantClear = (VariantClear)dlsym(library, "KorvelVariantClear");
  variantSetString = (VariantSetString)dlsym(library, "KorvelVariantSetString");
  canUnloadNow = (Plain)dlsym(library, "DllCanUnloadNow");
  {
    Plain registerServer = (Plain)dlsym(library, "DllRegisterServer");
    Plain unregisterServer = (Plain)dlsym(library, "DllUnregisterServer");
    KorvelGuid clsid;
    CHECK(registerServer && unregisterServer && canUnloadNow && getClassObject && classIdFromProgId);
    if (failures) return 1;
    CHECK(canUnloadNow() == KORVEL_S_OK);
    CHECK(registerServer() == KORVEL_S_OK);

    driveEnhancedGrid();
    driveRecordGrid();
    /* Yes again only if each object the two runs created has been destroyed. */
    CHECK(canUnloadNow() == KORVEL_S_OK);

    CHECK(unregisterServer() == KORVEL_S_OK);
    /* Unregistering must take the identifiers out as well, so the lookup now fails. */
    CHECK(classIdFromProgId("Korvel.Tessel", &clsid) == KORVEL_REGDB_E_CLASSNOTREG);
  }
  unlink(registry);
  /* The library stays loaded: the sanitizers' leak check reads the names of
   * what it loaded at exit. A host would unload it now. */
  if (failures) fprintf(stderr, "%d checks failed\n", failures);
  /* 1 means failed checks; 2 above means the run could not be set up. */
  return failures ? 1 : 0;
}
