/*
 * Builds and throws the platform's one error type. raise pairs a number with a given text or,
 * without one, with the text standardDescription looks up. Running out of memory takes its own
 * path: rethrowAllocationFailureAsError turns the standard library's allocation exceptions into a
 * throw of kOutOfMemory, which already exists when the heap is exhausted.
 */
#include "korvel/platform/base/error.h"

#include <new>

#include "korvel/platform/base/text.h"

namespace korvel {

// The text is kept twice: the base class serves what(), while description_ serves description()
// and the conversion in Description().
Error::Error(Long number, const std::string& description)
    : std::runtime_error(description), number_(number), description_(description) {}

String Error::Description() const { return fromUtf8(description_); }

void raise(Long number, const std::string& description) { throw Error(number, description); }

void raise(Long number) { throw Error(number, standardDescription(number)); }

namespace {
// Made at start-up: a copy shares its message and holds a description short
// enough to need no heap.
const Error kOutOfMemory(ErrorNumber::OutOfMemory, standardDescription(ErrorNumber::OutOfMemory));
}  // namespace

// The throw copies kOutOfMemory; raise(7) would have to build its strings at this point.
void raiseOutOfMemory() { throw kOutOfMemory; }

// Must be called while an exception is being handled: a bare throw with none ends the program.
void rethrowAllocationFailureAsError() {
  try {
    // std::bad_array_new_length derives from std::bad_alloc and so becomes 7 too. An exception
    // that neither handler matches, an Error included, leaves here unchanged.
    throw;
  } catch (const std::bad_alloc&) {
    raiseOutOfMemory();
  } catch (const std::length_error&) {
    raiseOutOfMemory();
  }
}

std::string standardDescription(Long number) {
  switch (number) {
    case ErrorNumber::InvalidCall: return "Invalid procedure call or argument";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::OutOfMemory: return "Out of memory";
    case ErrorNumber::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case ErrorNumber::BadFileNameOrNumber: return "Bad file name or number";
    case ErrorNumber::FileNotFound: return "File not found";
    case ErrorNumber::BadFileMode: return "Bad file mode";
    case ErrorNumber::FileAlreadyOpen: return "File already open";
    case ErrorNumber::DeviceIOError: return "Device I/O error";
    case ErrorNumber::FileAlreadyExists: return "File already exists";
    case ErrorNumber::DiskFull: return "Disk full";
    case ErrorNumber::BadRecordLength: return "Bad record length";
    case ErrorNumber::InputPastEndOfFile: return "Input past end of file";
    case ErrorNumber::BadRecordNumber: return "Bad record number";
    case ErrorNumber::TooManyFiles: return "Too many files";
    case ErrorNumber::PermissionDenied: return "Permission denied";
    case ErrorNumber::PathFileAccessError: return "Path/File access error";
    case ErrorNumber::PathNotFound: return "Path not found";
    case ErrorNumber::ObjectNotSet: return "Object variable or With block variable not set";
    case ErrorNumber::InvalidUseOfNull: return "Invalid use of Null";
    case ErrorNumber::ObjectAlreadyLoaded: return "Object already loaded";
    case ErrorNumber::InvalidPropertyValue: return "Invalid property value";
    case ErrorNumber::InvalidPropertyArrayIndex: return "Invalid property array index";
    case ErrorNumber::ObjectRequired: return "Object required";
    case ErrorNumber::MemberNotFound: return "Object doesn't support this property or method";
    case ErrorNumber::NoCurrentRecord: return "No current record.";
    case ErrorNumber::GridInvalidRowValue: return "Invalid Row value";
    case ErrorNumber::GridInvalidColValue: return "Invalid Col value";
    case ErrorNumber::GridCannotRemoveLastRow: return "Cannot remove last non-fixed row";
    // A number without a case, 1000 for example, gets this general text, so a new ErrorNumber
    // constant needs a case above to have its own.
    default: return "Application-defined or object-defined error";
  }
}

}  // namespace korvel
