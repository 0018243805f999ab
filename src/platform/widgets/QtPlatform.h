/*
 * Declares the Qt version of the Platform interface. It holds no state of its own, so calls need
 * no set order; callers reach the desktop through the base class's virtual methods.
 */
#pragma once

#include "platform/Platform.h"

class QtPlatform : public Platform {
public:
    int messageBox(const QString& text, int flags, const std::optional<QString>& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    Echo echo) override;
    void beep() override;
    std::optional<AppError> setClipboardText(const QString& text) override;
    QString clipboardText() override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    DownloadResult download(const QUrl& url, const DownloadLimits& limits) override;
};
