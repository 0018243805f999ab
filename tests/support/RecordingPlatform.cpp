/*
 * Takes the place of the program's platform from construction to destruction, stores what it is
 * asked and answers from queues that the test fills beforehand. The destructor sets no platform
 * rather than the previous one, so these objects must not be nested.
 */
#include "RecordingPlatform.h"

RecordingPlatform::RecordingPlatform()
{
    setPlatform(this);
}

RecordingPlatform::~RecordingPlatform()
{
    setPlatform(nullptr);
}

int RecordingPlatform::messageBox(const QString& text, int flags, const std::optional<QString>& title)
{
    boxes.append({text, flags, title});
    // The box is recorded before the callback and the answers are read after it, so the callback
    // can find the box in the list and still queue its answer.
    if (onBox)
        onBox(boxes.back());
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The mask keeps the lowest three bits, so other flags set beside them do not hide a Yes/No
    // question.
    return (flags & 0x7) == Msg::YesNo ? Msg::No : Msg::Ok;
}

std::optional<QString> RecordingPlatform::inputBox(const QString& prompt, const QString& title, const QString&,
                                                   Echo echo)
{
    prompts.append(prompt + QLatin1Char('|') + title + (echo == Echo::Masked ? QStringLiteral("|masked") : QString()));
    // An empty queue gives the same reply as a queued nullopt.
    if (inputs.empty())
        return std::nullopt;
    auto answer = inputs.front();
    inputs.pop_front();
    return answer;
}

std::optional<AppError> RecordingPlatform::setClipboardText(const QString& text)
{
    // A refusal leaves the earlier clipboard text in place and repeats until the test clears it.
    if (clipboardFailure)
        return clipboardFailure;
    clipboard = text;
    return std::nullopt;
}

bool RecordingPlatform::openUrl(const QUrl& url)
{
    openedUrls.append(url);
    return true;
}

bool RecordingPlatform::startProgram(const QString& program, const QStringList& arguments)
{
    startedPrograms.append(QStringList{program} + arguments);
    return true;
}

DownloadResult RecordingPlatform::download(const QUrl& url, const DownloadLimits& limits)
{
    // Recorded ahead of the choice below, so the limits can be checked with either kind of
    // download.
    askedLimits.append(limits);
    if (downloader)
        return downloader(url);
    // The real transfer, for tests against a local server.
    Platform* real = defaultPlatform();
    if (!real)
        qFatal("A real download needs the window tests' support, which sets the Qt platform");
    return real->download(url, realLimits.value_or(limits));
}
