/*
 * Runs an Xvfb server as a child process, connects to it through Xlib and watches and drives the
 * windows other programs open there. The constructor sets the connection only once the server has
 * reported its display number; if that fails it stays null, and the calls that need it return
 * empty, 0 or false or do nothing. Programs have to be started with environment() for their
 * windows to appear on this display. Finding a window and listing titles both go through the same
 * scan of the root window's children.
 */
#include "X11Session.h"

#include <QElapsedTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// The header holds the connection as void*, which keeps Xlib's macros, such as None and Bool, out
// of the files that include it.
Display* dpy(void* d)
{
    return static_cast<Display*>(d);
}

QString titleOf(Display* display, Window w)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // The call succeeds for a property that does not exist too, leaving data null, so both are
    // tested before falling back to the older WM_NAME. The length is in 32-bit units: 4096 allows
    // 16384 bytes of title.
    if (XGetWindowProperty(display, w, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) == Success
        && data) {
        QString t = QString::fromUtf8(reinterpret_cast<char*>(data), static_cast<int>(count));
        XFree(data);
        return t;
    }
    char* name = nullptr;
    if (XFetchName(display, w, &name) && name) {
        QString t = QString::fromLocal8Bit(name);
        XFree(name);
        return t;
    }
    return {};
}

// Top-level client windows: Qt's toplevels are children of the root when
// no window manager runs.
QList<Window> clients(Display* display)
{
    QList<Window> out;
    Window root, parent;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n))
        return out;
    // XQueryTree lists children from the bottom of the stack to the top, so with equal titles
    // waitForWindow finds the lowest window first.
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            out.append(children[i]);
    }
    if (children)
        XFree(children);
    return out;
}

} // namespace

X11Session::X11Session()
{
    // With -displayfd 1 the server picks a free display number itself and writes it to standard
    // output, so sessions can run side by side without agreeing on numbers.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(5000))
        return;
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    // The number may arrive in pieces, and "1" could be the start of "12". Only the line break
    // shows that it is complete.
    while (!number.contains('\n') && timer.elapsed() < 10000) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return;
    // The output "12\n" becomes the display name ":12".
    m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    m_display = XOpenDisplay(m_name.toLatin1().constData());
}

X11Session::~X11Session()
{
    // The connection is closed while the server still runs: Xlib's default handling of a lost
    // connection ends the whole process.
    if (m_display)
        XCloseDisplay(dpy(m_display));
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(1000);
    }
}

QProcessEnvironment X11Session::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    // Set explicitly because an inherited value such as "offscreen" would make the program open no
    // X windows at all.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

QStringList X11Session::windowTitles()
{
    QStringList titles;
    if (!m_display)
        return titles;
    for (Window w : clients(dpy(m_display)))
        titles << titleOf(dpy(m_display), w);
    return titles;
}

unsigned long X11Session::waitForWindow(const QString& title, int timeoutMs)
{
    if (!m_display)
        return 0;
    QElapsedTimer timer;
    timer.start();
    // The windows are looked at before the time is checked, so even a timeout of 0 gets one full
    // search.
    do {
        XSync(dpy(m_display), False);
        for (Window w : clients(dpy(m_display)))
            if (titleOf(dpy(m_display), w) == title)
                return w;
        QThread::msleep(5);
    } while (timer.elapsed() < timeoutMs);
    return 0;
}

void X11Session::requestClose(unsigned long window)
{
    if (!m_display)
        return;
    Display* d = dpy(m_display);
    XEvent event{};
    // This is the message a window manager sends for the close box. The program handles it itself
    // and may ask the user or refuse, which destroying the window would not allow.
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &event);
    // Xlib buffers requests, so without the flush the message could stay here until some later
    // call.
    XFlush(d);
}

bool X11Session::holdClipboard()
{
    if (!m_display)
        return false;
    Display* d = dpy(m_display);
    // The window is never mapped, so windowTitles and waitForWindow do not see it. It lives, and
    // keeps the clipboard, until the connection closes or another program takes the selection.
    const Window owner = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    XSetSelectionOwner(d, clipboard, owner, CurrentTime);
    XSync(d, False);
    return XGetSelectionOwner(d, clipboard) == owner;
}

bool X11Session::pressKeys(const QStringList& keys, int gapMs)
{
    if (!m_display)
        return false;
    Display* d = dpy(m_display);
    // All names are translated before the first press, so an unknown key returns false without
    // leaving earlier keys held down.
    QList<KeyCode> codes;
    for (const QString& key : keys) {
        const KeySym sym = XStringToKeysym(key.toLatin1().constData());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        if (code == 0)
            return false;
        codes << code;
    }
    const auto send = [&](KeyCode code, bool down) {
        // The sync makes the server take the event before the pause starts, so the gap lies
        // between real key events. It follows the last release as well: two keys at 10 ms take at
        // least 40 ms.
        XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
        XSync(d, False);
        QThread::msleep(static_cast<unsigned long>(gapMs));
    };
    for (KeyCode code : codes)
        send(code, true);
    for (qsizetype i = codes.size() - 1; i >= 0; --i)
        send(codes[i], false);
    return true;
}
