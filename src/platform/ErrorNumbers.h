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
constexpr long InvalidFileFormat = 321;
constexpr long NoSuchProperty = 438;
constexpr long ClipboardOpen = 521;
constexpr long BofOrEof = 3021;
constexpr long NotAllowedInContext = 3219;
constexpr long NotUpdatable = 3251;
constexpr long ItemNotFound = 3265;
constexpr long ObjectClosed = 3704;
// A download that heard nothing for its time-out (the number the old
// transfer control gave a timed-out request).
constexpr long DownloadTimedOut = 35761;
// A database without the program's tables (SQLite's generic error).
constexpr long NotTheProgramsDatabase = 1;
} // namespace ErrNo
