#pragma once

#include "AppError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// Message-box flags and answers, with the values the windows pass around.
namespace Msg {
enum Flags : int {
    OkOnly = 0,
    YesNo = 4,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
};
enum Answer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
} // namespace Msg

struct DownloadResult {
    bool ok = false;      // transfer completed with a success status
    QByteArray data;      // body when ok
    long errorNumber = 0; // when not ok
    QString errorText;
    bool tooLong = false; // given up at the overall limit or below the floor of throughput
};

// When a download is given up.
struct DownloadLimits {
    int silenceMs = 30000;         // nothing has come for this long
    int totalMs = 600000;          // the whole transfer took this long
    int floorAfterMs = 30000;      // from then on, what came must average
    int floorBytesPerSecond = 512; // at least this
};

// Everything that shows something to the user or leaves the process goes
// through here, so tests can script the answers and record what was shown.
class Platform {
public:
    virtual ~Platform() = default;

    // title: nullopt lets the platform show the application's name.
    virtual int messageBox(const QString& text, int flags, const std::optional<QString>& title) = 0;
    // nullopt when the user cancels.
    // Masked: the typed text shows as dots, for an access code.
    enum class Echo { Normal, Masked };
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                            Echo echo) = 0;
    virtual void beep() = 0;
    // The error when the clipboard could not be written, nullopt on success.
    virtual std::optional<AppError> setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Blocks the caller until done, or until one of the limits is reached;
    // the event loop keeps painting.
    virtual DownloadResult download(const QUrl& url, const DownloadLimits& limits) = 0;
};

// The process-wide platform: the one set last, else the default. The core
// has no default of its own: start-up sets the Qt implementation, and a use
// before it ends the process with a message.
Platform& platform();
// Replaces the platform (tests); nullptr restores the default.
void setPlatform(Platform* p);
// The platform that nullptr restores; nullptr while none is set.
void setDefaultPlatform(Platform* p);
Platform* defaultPlatform();
