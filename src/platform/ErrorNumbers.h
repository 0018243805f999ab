#pragma once

// The error numbers the program raises itself (beside the database
// engine's result codes and errno), with the numbers the old program's
// messages showed for the same failures.
namespace ErrNo {
constexpr long Overflow = 6;
constexpr long SubscriptOutOfRange = 9;
constexpr long TypeMismatch = 13;
constexpr long FileNotFound = 53;
constexpr long DeviceIo = 57;
constexpr long InputPastEnd = 62;
constexpr long PathFileAccess = 75;
constexpr long ObjectNotSet = 91;
constexpr long NoSuchProperty = 438;
constexpr long ClipboardOpen = 521;
constexpr long BofOrEof = 3021;
constexpr long ItemNotFound = 3265;
constexpr long ObjectClosed = 3704;
} // namespace ErrNo
