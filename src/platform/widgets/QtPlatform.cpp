/*
 * Carries out the platform services with Qt: message and input boxes, clipboard, opening URLs,
 * starting programs and downloads. The boxes and the download run a nested event loop, so each
 * call returns only when its result is known, while timers and other events of the program may run
 * meanwhile. Clipboard and download failures come back as values with an error number and a text.
 */
#include "QtPlatform.h"
#include "platform/ErrorNumbers.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>

namespace {

// An open modal dialog comes before the active window, so that a new box stacks above the dialog
// that blocks the rest. The result is null when the program has no active window, and the box then
// has no parent.
QWidget* dialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// A key typed with Alt held is an access key, never text, as in the
// dialogs of the desktop: the keys of the chord that opened the box do
// not land in its field. AltGr types as it always does.
class NoTextWithAlt : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers held = key->modifiers();
            // Windows reports AltGr as Ctrl and Alt together, hence the exception for Ctrl. Keys
            // whose text is empty or not printable, such as the arrows or Backspace, pass through.
            if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !key->text().isEmpty()
                && key->text().at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int QtPlatform::messageBox(const QString& text, int flags, const std::optional<QString>& title)
{
    QMessageBox box(dialogParent());
    box.setText(text);
    box.setWindowTitle(title ? *title : QGuiApplication::applicationDisplayName());
    // The flags pack three choices into separate bits: 0x70 selects the icon, 0x7 the buttons and
    // 0x300 the default button.
    switch (flags & 0x70) {
    case Msg::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Msg::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Msg::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Msg::Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    QList<QMessageBox::StandardButton> buttons;
    switch (flags & 0x7) {
    case 1:
        buttons = {QMessageBox::Ok, QMessageBox::Cancel};
        break;
    case 3:
        buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    case Msg::YesNo:
        buttons = {QMessageBox::Yes, QMessageBox::No};
        break;
    default:
        buttons = {QMessageBox::Ok};
        break;
    }
    for (auto b : buttons)
        box.addButton(b);
    // Counts from 0 in the list above, not in the order on screen, which Qt arranges by platform.
    // Flags of 0x103 give Yes, No, Cancel with index 1, so No is the default. An index past the
    // end sets no default here.
    const int defaultIndex = (flags & 0x300) >> 8;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex]);
    // Esc and the window's close button count as Cancel, or as No where there is no Cancel. With
    // OK alone Qt takes that single button by itself.
    if (buttons.contains(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.contains(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return Msg::Yes;
    case QMessageBox::No:
        return Msg::No;
    case QMessageBox::Cancel:
        return Msg::Cancel;
    // OK and a box that ended without a known button both give Msg::Ok.
    default:
        return Msg::Ok;
    }
}

std::optional<QString> QtPlatform::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                            Echo echo)
{
    QInputDialog box(dialogParent());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextEchoMode(echo == Echo::Masked ? QLineEdit::Password : QLineEdit::Normal);
    box.setTextValue(defaultText);
    // Declared after the box, so it is destroyed first, and it lives through the whole of exec().
    NoTextWithAlt noTextWithAlt;
    // The dialog creates its line edit itself, so the field has to be looked up among its
    // children.
    for (QLineEdit* field : box.findChildren<QLineEdit*>())
        field->installEventFilter(&noTextWithAlt);
    // A cancelled box gives nullopt, which differs from an empty text confirmed with OK.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

void QtPlatform::beep()
{
    QApplication::beep();
}

std::optional<AppError> QtPlatform::setClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return AppError(ErrNo::ClipboardOpen, QStringLiteral("Can't open Clipboard"));
    // Nothing is read from the clipboard before the write: on X11 and
    // Wayland that asks the program holding it, which may never answer.
    clipboard->setText(text);
    // Some platforms refuse silently, so the text is read back, but only
    // while this program owns the clipboard and the text is its own.
    const QString platformName = QGuiApplication::platformName();
    const bool sharedWithOthers =
        platformName == QLatin1String("xcb") || platformName.startsWith(QLatin1String("wayland"));
    // The ownership test has to come first: when another program holds the clipboard, the short
    // circuit keeps text() from asking it.
    if ((sharedWithOthers && !clipboard->ownsClipboard()) || clipboard->text() != text)
        return AppError(ErrNo::ClipboardOpen, QStringLiteral("Can't open Clipboard"));
    return std::nullopt;
}

QString QtPlatform::clipboardText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A missing clipboard and one without text both give an empty string.
    return clipboard ? clipboard->text() : QString();
}

bool QtPlatform::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool QtPlatform::startProgram(const QString& program, const QStringList& arguments)
{
    // True means only that the program was started; it runs on independently and its exit code is
    // not seen here.
    return QProcess::startDetached(program, arguments);
}

DownloadResult QtPlatform::download(const QUrl& url, const DownloadLimits& limits)
{
    // This setting holds for the whole application, not just this manager, and must be made before
    // the request is sent.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    // The silence timer restarts with every byte, so a server that trickles
    // would hold it off for ever: the whole transfer has a limit too, and
    // from floorAfterMs on it must keep up an average.
    bool timedOut = false;
    bool tooLong = false;
    qint64 received = 0;
    // abort() makes the reply emit finished, which ends the loop below. The isRunning test lets
    // only the first reason count and keeps a late timer from marking a finished transfer as
    // failed.
    const auto giveUp = [&](bool& reason) {
        if (reply->isRunning()) {
            reason = true;
            reply->abort();
        }
    };
    const auto belowFloor = [&] {
        const qint64 elapsed = clock.elapsed();
        // Both sides are multiplied out to avoid a division. With a floor of 1000 bytes per
        // second, 20000 ms after the start at least 20000 bytes must have arrived.
        return elapsed >= limits.floorAfterMs && received * 1000 < qint64(limits.floorBytesPerSecond) * elapsed;
    };
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(limits.silenceMs);
    QObject::connect(&silence, &QTimer::timeout, reply, [&] { giveUp(timedOut); });
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, reply, [&] { giveUp(tooLong); });
    // Looks once at the average without waiting for data, for a transfer that has gone quiet by
    // then; later checks come with each progress signal.
    QTimer floorCheck;
    floorCheck.setSingleShot(true);
    QObject::connect(&floorCheck, &QTimer::timeout, reply, [&] {
        if (belowFloor())
            giveUp(tooLong);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &silence, [&] { silence.start(); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &silence, [&](qint64 bytes, qint64) {
        // Qt reports the running total, not the size of the last piece, so it is assigned and not
        // added.
        received = bytes;
        silence.start();
        if (belowFloor())
            giveUp(tooLong);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    silence.start();
    total.start(limits.totalMs);
    floorCheck.start(limits.floorAfterMs);
    // A reply that is already finished would not emit finished again, and the loop would wait for
    // ever. User input is held back while it runs, so no click can start something else in the
    // middle of a download.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    silence.stop();
    total.stop();
    floorCheck.stop();

    DownloadResult result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool successStatus = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
    // The program's own reasons are tested before reply->error(), because abort() leaves a
    // cancellation error there that would hide them.
    if (tooLong) {
        result.tooLong = true;
        result.errorNumber = ErrNo::DownloadTimedOut;
        result.errorText = QStringLiteral("The download took too long");
    } else if (timedOut) {
        result.errorNumber = ErrNo::DownloadTimedOut;
        result.errorText = QStringLiteral("The server did not answer in time");
    } else if (reply->error() != QNetworkReply::NoError) {
        // A transfer that breaks after a success status is the transfer's failure.
        result.errorNumber = status.isValid() && !successStatus ? status.toInt() : static_cast<long>(reply->error());
        result.errorText = reply->errorString();
    } else if (status.isValid() && !successStatus) {
        result.errorNumber = status.toInt();
        result.errorText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    } else {
        // Also reached by URLs that carry no HTTP status, since only a valid status outside 200 to
        // 299 counts as a failure.
        result.ok = true;
        result.data = reply->readAll();
    }
    reply->deleteLater();
    return result;
}
