#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A private Xvfb display for starting the real program and finding its
// windows from outside, as a user would see them.
class X11Session {
public:
    X11Session();
    ~X11Session();

    bool isRunning() const { return m_display != nullptr; }
    QString displayName() const { return m_name; }
    // This environment with the display set, for programs started on it.
    QProcessEnvironment environment() const;

    // The first top-level window whose title is exactly `title`, waiting up
    // to timeoutMs; 0 when none appears.
    unsigned long waitForWindow(const QString& title, int timeoutMs);
    // Titles of all mapped top-level windows.
    QStringList windowTitles();
    // Asks the window to close, as its close box does.
    void requestClose(unsigned long window);
    // Takes the clipboard for a window of this session, which never answers
    // a request for its content: a program that hangs.
    bool holdClipboard();
    // Keys from the keyboard itself, to whichever window has the focus:
    // the keys (X key names, "Alt_L", "x") go down in order and come up in
    // the opposite order, gapMs between one and the next. False when a key
    // has no place on the keyboard.
    bool pressKeys(const QStringList& keys, int gapMs);

private:
    QProcess m_server;
    QString m_name;
    void* m_display = nullptr;
};
