/* The component as a C host loads it: libkorvel.so with the four exports of
 * a self-registering in-process server, and the small object model its
 * objects share. Plain C; every object is a pointer to a struct whose first
 * member points to its table of functions, and every table opens with the
 * same three: QueryInterface, AddRef, Release.
 *
 * - Each table's functions take the interface they belong to, so a host
 *   calls an object through the interface it holds; QueryInterface for
 *   KORVEL_IID_IUNKNOWN gives the object's one IUnknown, always the same.
 * - Reference counts: an object returned through an out-parameter carries
 *   one reference for the caller, who releases it when done. The library
 *   can be unloaded (DllCanUnloadNow says KORVEL_S_OK) once no object of it
 *   is alive and no LockServer lock is held.
 * - Strings are UTF-8. A string in a KorvelVariant belongs to the variant:
 *   set it with KorvelVariantSetString, free it with KorvelVariantClear.
 * - Late-bound calls pass their arguments in declaration order (a member's
 *   own arguments first, a property's new value last), unlike the reversed
 *   order of some runtimes. By-reference arguments come back in place: the
 *   library clears what it replaces.
 * - A failed call returns a result with the high bit set; a member's own
 *   failure is KORVEL_DISP_E_EXCEPTION with the error's number and
 *   description in the KorvelError the caller passed (which may be NULL).
 * - Everything runs on the thread that created the object (apartment
 *   threading); events are delivered on it, inside the call that raised them.
 */
#ifndef KORVEL_COMPONENT_H
#define KORVEL_COMPONENT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t KorvelResult;

#define KORVEL_SUCCEEDED(r) ((KorvelResult)(r) >= 0)

#define KORVEL_S_OK ((KorvelResult)0)
#define KORVEL_S_FALSE ((KorvelResult)1)
#define KORVEL_E_NOINTERFACE ((KorvelResult)0x80004002)
#define KORVEL_E_POINTER ((KorvelResult)0x80004003)
#define KORVEL_E_FAIL ((KorvelResult)0x80004005)
#define KORVEL_E_UNEXPECTED ((KorvelResult)0x8000FFFF)
#define KORVEL_E_OUTOFMEMORY ((KorvelResult)0x8007000E)
#define KORVEL_E_INVALIDARG ((KorvelResult)0x80070057)
#define KORVEL_CLASS_E_NOAGGREGATION ((KorvelResult)0x80040110)
#define KORVEL_CLASS_E_CLASSNOTAVAILABLE ((KorvelResult)0x80040111)
#define KORVEL_REGDB_E_CLASSNOTREG ((KorvelResult)0x80040154)
#define KORVEL_SELFREG_E_CLASS ((KorvelResult)0x80040201)
#define KORVEL_CONNECT_E_NOCONNECTION ((KorvelResult)0x80040200)
#define KORVEL_DISP_E_MEMBERNOTFOUND ((KorvelResult)0x80020003)
#define KORVEL_DISP_E_TYPEMISMATCH ((KorvelResult)0x80020005)
#define KORVEL_DISP_E_UNKNOWNNAME ((KorvelResult)0x80020006)
#define KORVEL_DISP_E_EXCEPTION ((KorvelResult)0x80020009)
#define KORVEL_DISP_E_BADPARAMCOUNT ((KorvelResult)0x8002000E)

/* A class or interface identifier, in the automation layout. */
typedef struct KorvelGuid {
  uint32_t data1;   /* the first 8 hexadecimal digits */
  uint16_t data2;   /* the next 4 */
  uint16_t data3;   /* the next 4 */
  uint8_t data4[8]; /* the last 16, two a byte */
} KorvelGuid;

/* The interfaces every host asks for. */
static const KorvelGuid KORVEL_IID_IUNKNOWN = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const KorvelGuid KORVEL_IID_ICLASSFACTORY = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const KorvelGuid KORVEL_IID_IDISPATCH = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

/* Variant types, with the automation numbers. */
enum {
  KORVEL_VT_EMPTY = 0,
  KORVEL_VT_NULL = 1,
  KORVEL_VT_I2 = 2,       /* Integer */
  KORVEL_VT_I4 = 3,       /* Long, and colours */
  KORVEL_VT_R4 = 4,       /* Single */
  KORVEL_VT_R8 = 5,       /* Double */
  KORVEL_VT_BSTR = 8,     /* String, as UTF-8 */
  KORVEL_VT_DISPATCH = 9, /* a control of the library, a host's own object (which
                           * the library reaches by name: GetIdOfName, then
                           * Invoke), or Nothing (NULL) */
  KORVEL_VT_BOOL = 11,    /* Boolean: -1 True, 0 False */
  KORVEL_VT_UNKNOWN = 13, /* another object of the library (a font, a picture, a database) */
  KORVEL_VT_I8 = 20
};

struct KorvelUnknown;

/* One value passed to or from a member: its type and the value. */
typedef struct KorvelVariant {
  uint16_t vt; /* a KORVEL_VT_ type, which says the member of value that holds it */
  union {
    int16_t iVal;
    int32_t lVal;
    int64_t llVal;
    float fltVal;
    double dblVal;
    int16_t boolVal;
    char* strVal;
    struct KorvelDispatch* dispatch; /* KORVEL_VT_DISPATCH: one reference, owned by the variant */
    struct KorvelUnknown* unknown;   /* KORVEL_VT_UNKNOWN: the same */
  } value; /* the value, in the member vt names */
} KorvelVariant;

/* An error a member raised: its number and its description. */
typedef struct KorvelError {
  int32_t number;        /* the error number */
  char description[512]; /* UTF-8, cut short to fit */
} KorvelError;

#define KORVEL_UNKNOWN_METHODS(Self)                                                  \
  KorvelResult (*QueryInterface)(Self * self, const KorvelGuid* iid, void** object); \
  uint32_t (*AddRef)(Self * self);                                                    \
  uint32_t (*Release)(Self * self);

/* Any object of the library: its references counted, its other interfaces asked for. */
typedef struct KorvelUnknown {
  const struct KorvelUnknownVtbl* vtbl; /* its functions */
} KorvelUnknown;
typedef struct KorvelUnknownVtbl {
  KORVEL_UNKNOWN_METHODS(KorvelUnknown)
} KorvelUnknownVtbl;

/* A host's receiver of one control's events: each event comes as its id, its
 * name and its arguments in declaration order, all by reference, so values
 * the sink leaves in args reach the control. A failing result reaches the
 * control as a handler's error (440, naming the result). */
typedef struct KorvelEventSink {
  const struct KorvelEventSinkVtbl* vtbl; /* its functions */
} KorvelEventSink;
/* The functions of an event sink, which the host provides. */
typedef struct KorvelEventSinkVtbl {
  KORVEL_UNKNOWN_METHODS(KorvelEventSink)
  /* Receives one event: its dispatch id, its name, and count arguments. */
  KorvelResult (*Invoke)(KorvelEventSink* self, int32_t dispid, const char* name, KorvelVariant* args,
                         uint32_t count);
} KorvelEventSinkVtbl;

/* How Invoke reaches a member; a host may combine METHOD and PROPERTYGET,
 * and then whichever the member has is called, the method first. */
enum {
  KORVEL_DISPATCH_METHOD = 1,
  KORVEL_DISPATCH_PROPERTYGET = 2,
  KORVEL_DISPATCH_PROPERTYPUT = 4,   /* let: by value */
  KORVEL_DISPATCH_PROPERTYPUTREF = 8 /* set: by reference, an object */
};

/* A control, late-bound. */
typedef struct KorvelDispatch {
  const struct KorvelDispatchVtbl* vtbl; /* its functions */
} KorvelDispatch;
/* The functions of a late-bound control. */
typedef struct KorvelDispatchVtbl {
  KORVEL_UNKNOWN_METHODS(KorvelDispatch)
  /* The dispatch id of a member name, in any case; KORVEL_DISP_E_UNKNOWNNAME
   * for a name the interface lacks. */
  KorvelResult (*GetIdOfName)(KorvelDispatch* self, const char* name, int32_t* dispid);
  /* Calls the member; result (may be NULL) receives a get's or method's value,
   * Empty for none, written over what it held (clear it first to reuse it).
   * KORVEL_DISP_E_MEMBERNOTFOUND (438) when the member has no such accessor,
   * KORVEL_DISP_E_BADPARAMCOUNT (450) for the wrong number of arguments,
   * KORVEL_DISP_E_TYPEMISMATCH (13) for an argument of the wrong type,
   * KORVEL_DISP_E_EXCEPTION for the member's own errors; error (may be NULL)
   * receives the number and description of each. */
  KorvelResult (*Invoke)(KorvelDispatch* self, int32_t dispid, uint16_t flags, KorvelVariant* args, uint32_t count,
                         KorvelVariant* result, KorvelError* error);
  /* Advises a sink on the control's event interface (its IID, or NULL for
   * the class's default source); the object holds a reference to the sink
   * until Unadvise. KORVEL_CONNECT_E_NOCONNECTION for another IID. */
  KorvelResult (*Advise)(KorvelDispatch* self, const KorvelGuid* eventIid, KorvelEventSink* sink,
                         uint32_t* cookie);
  /* Stops delivery at once, also from inside a handler;
   * KORVEL_CONNECT_E_NOCONNECTION for a cookie not advised. */
  KorvelResult (*Unadvise)(KorvelDispatch* self, uint32_t cookie);
} KorvelDispatchVtbl;

/* Makes one class's objects. CreateInstance places a new control on a
 * headless container site of its own, which lives as long as the object. */
typedef struct KorvelClassFactory {
  const struct KorvelClassFactoryVtbl* vtbl; /* its functions */
} KorvelClassFactory;
/* The functions of a class factory. */
typedef struct KorvelClassFactoryVtbl {
  KORVEL_UNKNOWN_METHODS(KorvelClassFactory)
  /* outer must be NULL (KORVEL_CLASS_E_NOAGGREGATION); iid IUnknown or
   * IDispatch. */
  KorvelResult (*CreateInstance)(KorvelClassFactory* self, KorvelUnknown* outer, const KorvelGuid* iid,
                                 void** object);
  /* A non-zero lock keeps the library loaded until it is undone; undoing a
   * lock none holds is refused with KORVEL_E_UNEXPECTED and changes nothing. */
  KorvelResult (*LockServer)(KorvelClassFactory* self, int32_t lock);
} KorvelClassFactoryVtbl;

/* The four exports. Registration writes the per-user registry file: the
 * path in KORVEL_REGISTRY, else $XDG_CONFIG_HOME/korvel/registry, else
 * $HOME/.config/korvel/registry; unregistration removes exactly the entries
 * registration writes. Both return KORVEL_SELFREG_E_CLASS when the file
 * cannot be read or replaced. */
KorvelResult DllRegisterServer(void);
KorvelResult DllUnregisterServer(void);
/* The class factory of a class id (iid IClassFactory or IUnknown);
 * KORVEL_CLASS_E_CLASSNOTAVAILABLE for a class the library lacks. */
KorvelResult DllGetClassObject(const KorvelGuid* clsid, const KorvelGuid* iid, void** object);
/* KORVEL_S_OK when no object and no lock is alive, KORVEL_S_FALSE otherwise. */
KorvelResult DllCanUnloadNow(void);

/* What a platform runtime would offer beside them. */
/* The class id registered for a programmatic identifier ("Korvel.Tessel"),
 * read from the registry file; KORVEL_REGDB_E_CLASSNOTREG when it is not
 * registered there. */
KorvelResult KorvelClassIdFromProgId(const char* progId, KorvelGuid* clsid);
/* Empties a variant, freeing its string or releasing its object. */
void KorvelVariantClear(KorvelVariant* variant);
/* Clears the variant, then makes it a string holding a copy of utf8. */
KorvelResult KorvelVariantSetString(KorvelVariant* variant, const char* utf8);

#ifdef __cplusplus
}
#endif

#endif /* KORVEL_COMPONENT_H */
