#pragma once

#include "platform/Platform.h"

#include <QList>
#include <deque>
#include <functional>

// Records what the program shows and answers from a script. Message boxes
// without a scripted answer get OK, or No for a Yes/No question.
class RecordingPlatform : public Platform {
public:
    struct Box {
        QString text;
        int flags;
        std::optional<QString> title;
    };

    RecordingPlatform();
    ~RecordingPlatform() override;

    int messageBox(const QString& text, int flags, const std::optional<QString>& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    Echo echo) override;
    void beep() override { ++beeps; }
    std::optional<AppError> setClipboardText(const QString& text) override;
    QString clipboardText() override { return clipboard; }
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    DownloadResult download(const QUrl& url, const DownloadLimits& limits) override;

    // The texts of the message boxes shown so far.
    QStringList boxTexts() const
    {
        QStringList out;
        for (const Box& box : boxes)
            out << box.text;
        return out;
    }

    QList<Box> boxes;
    std::deque<int> answers;                   // next message-box answers
    std::deque<std::optional<QString>> inputs; // next input-box answers
    QList<QString> prompts;                    // "prompt|title", with "|masked" for a masked box
    int beeps = 0;
    QString clipboard;
    std::optional<AppError> clipboardFailure; // set to make the clipboard refuse
    QList<QUrl> openedUrls;
    QList<QStringList> startedPrograms;
    // Called at each message box, e.g. to check state while it is shown.
    std::function<void(const Box&)> onBox;
    // When set, downloads go here instead of the real network.
    std::function<DownloadResult(const QUrl&)> downloader;
    // The limits the program asked for; a real download uses realLimits
    // instead when they are set, so tests need not wait.
    QList<DownloadLimits> askedLimits;
    std::optional<DownloadLimits> realLimits;
};
