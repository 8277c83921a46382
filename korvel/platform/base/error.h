// The platform's error model: a failing step raises one error type carrying a
// number and a description; handlers trap it and test the number.
#pragma once

#include <stdexcept>
#include <string>

#include "korvel/platform/base/types.h"

namespace korvel {

// Numbers the contracts trap or report, with the runtime's usual meanings.
namespace ErrorNumber {
// The runtime's numbers, each with its usual meaning.
inline constexpr Long InvalidCall = 5;             // invalid procedure call or argument
inline constexpr Long Overflow = 6;
inline constexpr Long OutOfMemory = 7;
inline constexpr Long SubscriptOutOfRange = 9;
inline constexpr Long TypeMismatch = 13;
inline constexpr Long BadFileNameOrNumber = 52;    // bad file channel
inline constexpr Long FileNotFound = 53;
inline constexpr Long BadFileMode = 54;
inline constexpr Long FileAlreadyOpen = 55;
inline constexpr Long DeviceIOError = 57;
inline constexpr Long FileAlreadyExists = 58;
inline constexpr Long BadRecordLength = 59;     // record longer than the channel's record length
inline constexpr Long DiskFull = 61;
inline constexpr Long InputPastEndOfFile = 62;
inline constexpr Long BadRecordNumber = 63;     // record or byte position below 1
inline constexpr Long TooManyFiles = 67;
inline constexpr Long PermissionDenied = 70;
inline constexpr Long PathFileAccessError = 75;
inline constexpr Long PathNotFound = 76;
inline constexpr Long ObjectNotSet = 91;           // object variable not set
inline constexpr Long InvalidUseOfNull = 94;
inline constexpr Long ControlArrayElementMissing = 340;
inline constexpr Long ObjectAlreadyLoaded = 360;
inline constexpr Long InvalidPropertyValue = 380;
inline constexpr Long InvalidPropertyArrayIndex = 381;
inline constexpr Long ObjectRequired = 424;
inline constexpr Long MemberNotFound = 438;        // object doesn't support this property or method
inline constexpr Long DatabaseError = 3001;        // the database refused a step; description is its own
inline constexpr Long NoCurrentRecord = 3021;      // a recordset read or move with no current record
// The flex grid's own numbers for values it refuses.
inline constexpr Long GridInvalidRowValue = 30009;
inline constexpr Long GridInvalidColValue = 30010;
inline constexpr Long GridCannotRemoveLastRow = 30015;
}  // namespace ErrorNumber

// The one error every failing step raises: the platform's number and a UTF-8 description.
class Error : public std::runtime_error {
 public:
  // description is UTF-8.
  Error(Long number, const std::string& description);

  // The error's number and its description (UTF-8).
  Long number() const { return number_; }
  const std::string& description() const { return description_; }
  String Description() const;  // as the automation string a handler shows

 private:
  Long number_;
  std::string description_;
};

// Raises the error with that number and description.
[[noreturn]] void raise(Long number, const std::string& description);
// Raises the error with the runtime's standard description for that number.
[[noreturn]] void raise(Long number);
// The runtime's standard description for a number ("Overflow", "Type mismatch", ...).
std::string standardDescription(Long number);

// Raises OutOfMemory (7) as a copy of an error made in advance, so raising it
// asks an exhausted heap for no text (the runtime keeps a reserve for the
// exception itself).
[[noreturn]] void raiseOutOfMemory();

// For a member's catch-all handler: rethrows the exception being handled, the
// standard library's allocation failures (std::bad_alloc, and std::length_error
// for a size past what a container can hold) as OutOfMemory (7), the number
// the runtime gives them, and any other as it is.
[[noreturn]] void rethrowAllocationFailureAsError();

}  // namespace korvel
