#include "frmUPD.h"

#include "platform/ErrorNumbers.h"
#include "platform/widgets/DialogFrame.h"
#include "ui_frmUPD.h"

#include "platform/AppError.h"
#include "platform/Platform.h"
#include "platform/widgets/ScreenPixmap.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "texts/Messages.h"
#include "texts/Texter.h"
#include "texts/widgets/ControlTexts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

const QString kValueFile = QStringLiteral("Upd.skv");

// The window's own picture: a sheet with a downward arrow. Drawn here so
// the program carries no image file for it.
QPixmap updatePicture()
{
    QPixmap pixmap = ScreenPixmap(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 17, 22));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int y = 7; y <= 19; y += 4)
        p.drawLine(QPointF(9, y), QPointF(19, y));
    QPainterPath arrow;
    arrow.moveTo(20, 12);
    arrow.lineTo(26, 12);
    arrow.lineTo(26, 20);
    arrow.lineTo(30, 20);
    arrow.lineTo(23, 29);
    arrow.lineTo(16, 20);
    arrow.lineTo(20, 20);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0, 70, 0), 1));
    p.setBrush(QColor(30, 160, 30));
    p.drawPath(arrow);
    return pixmap;
}

void writeValueFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(ErrNo::PathFileAccess, QStringLiteral("Path/File access error: ") + file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        throw AppError(ErrNo::DeviceIo, QStringLiteral("Device I/O error: ") + reason);
    }
    file.close();
}

// Are all bytes above 127 whole UTF-8 sequences, and is there one? Such a
// document is no Windows-1252 value file: there, a national letter is one
// byte above 127 followed by plain ASCII, which UTF-8 never has.
bool isUtf8Text(const QByteArray& document)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(document.constData());
    const qsizetype size = document.size();
    bool multiByte = false;
    for (qsizetype i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The shortest form only, no surrogates, nothing above U+10FFFF.
        int following;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            following = 1;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else
            return false;
        if (i + following >= size)
            return false;
        if (bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        for (int k = 2; k <= following; ++k)
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF)
                return false;
        multiByte = true;
        i += following + 1;
    }
    return multiByte;
}

// What marks a document as something else than a value file (an error page
// sent with a success status, a file in another encoding); empty when none.
QString notAValueFile(const QByteArray& document)
{
    if (document.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("the document begins with a UTF-8 byte-order mark");
    if (document.startsWith("\xFF\xFE") || document.startsWith("\xFE\xFF"))
        return QStringLiteral("the document begins with a UTF-16 byte-order mark");
    if (document.contains('\0'))
        return QStringLiteral("the document holds a NUL byte");
    if (isUtf8Text(document))
        return QStringLiteral("the document is UTF-8 text");
    for (const char c : document) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')
            continue;
        if (c == '<')
            return QStringLiteral("the document is a web page");
        break;
    }
    return {};
}

void deleteValueFile(const QString& path)
{
    QFile file(path);
    if (!file.remove())
        throw AppError(file.exists() ? ErrNo::PathFileAccess : ErrNo::FileNotFound,
                       (file.exists() ? QStringLiteral("Path/File access error: ") : QStringLiteral("File not found: "))
                           + file.errorString());
}

} // namespace

QUrl ValueFileAddress()
{
    QString configured = InstallationConfig().valueFileUrl.trimmed();
    if (configured.isEmpty())
        configured = QStringLiteral("Values.skv");
    const QUrl url(configured);
    // A one-letter scheme is a drive letter, not a protocol.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QDir(ProgramFolder()).absoluteFilePath(configured));
}

frmUPD::frmUPD(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUPD>()), m_import([this](const QString& line) { showProgress(line); })
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    ui->lblBesk->setFont(font);
    const QPixmap picture = updatePicture();
    ui->imgBild->setPixmap(picture);
    QIcon icon(picture);
    icon.addPixmap(picture.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    setWindowIcon(icon);
    ScaleFormToScreen(this);
    CentreOnScreen(this);
    FocusedButtonTakesEnter(this);
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(ui->cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    ui->cmdImport->setFocus();
    Form_Load();
}

frmUPD::~frmUPD() = default;

void frmUPD::Form_Load()
{
    SetTextOfForm(this);
}

void frmUPD::cmdClose_Click()
{
    QDialog::reject();
}

void frmUPD::reject()
{
    if (ui->cmdClose->isEnabled())
        ui->cmdClose->click();
}

void frmUPD::closeEvent(QCloseEvent* event)
{
    // The close box during the download or import would leave it half done.
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

int frmUPD::Importera()
{
    return m_import.Importera();
}

void frmUPD::showProgress(const QString& line)
{
    ui->lblPost->setText(line);
    ui->lblPost->repaint();
    // The import never returns to the event loop; let the window system's
    // paint requests through, but no input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmUPD::setBusy(bool busy)
{
    if (busy == m_busy.has_value())
        return;
    if (busy)
        m_busy.emplace();
    else
        m_busy.reset();
    ui->cmdImport->setEnabled(!busy);
    ui->cmdClose->setEnabled(!busy);
}

void frmUPD::cmdImport_Click()
{
    try {
        DownloadedText.clear();
        setBusy(true);

        const DownloadResult result = platform().download(ValueFileAddress(), kDownloadLimits);
        if (result.tooLong) {
            // Nothing is written; the window stays for another try.
            setBusy(false);
            MsgBoxTitled(TextTillAndra(QStringLiteral("R0081")), Msg::Exclamation,
                         TextTillAndra(QStringLiteral("R0077")));
            return;
        }
        if (!result.ok)
            throw AppError(result.errorNumber, result.errorText);
        DownloadedText = result.data;

        if (DownloadedText.isEmpty()) {
            MsgBoxTitled(TextTillAndra(QStringLiteral("R0074")) + QStringLiteral("\r\n\r\n")
                             + TextTillAndra(QStringLiteral("R0075")) + QStringLiteral("\r\n\r\n")
                             + TextTillAndra(QStringLiteral("R0076")),
                         Msg::Exclamation, TextTillAndra(QStringLiteral("R0077")));
        } else {
            const QString refusal = notAValueFile(DownloadedText);
            if (!refusal.isEmpty())
                throw AppError(ErrNo::InvalidFileFormat, QStringLiteral("Invalid file format: ") + refusal);
            ui->lblInfo->setVisible(true);
            ui->lblInfo->repaint();
            const QString path = ProgramPath(kValueFile);
            QFile::remove(path); // a stale file that cannot go is overwritten below, or reported there
            writeValueFile(path, DownloadedText + QByteArrayLiteral("\r\n"));
            const int count = Importera();
            ui->lblInfo->setVisible(false);
            deleteValueFile(path);

            // After a stop or a failed step, what was stored before stays:
            // never "up to date" then, but the stored changes if any.
            const bool failed = m_import.Stopped || m_import.StepFailed;
            const int stored = failed ? m_import.StoredChanges : count;
            if (stored >= 1)
                MsgBoxTitled(QString::number(stored) + QLatin1Char(' ') + TextTillAndra(QStringLiteral("R0078")),
                             Msg::Information, TextTillAndra(QStringLiteral("R0079")));
            else if (!failed)
                MsgBoxTitled(TextTillAndra(QStringLiteral("R0080")), Msg::Information,
                             TextTillAndra(QStringLiteral("R0079")));
        }
        setBusy(false);
        accept();
    } catch (const AppError& e) {
        ui->lblInfo->setVisible(false);
        setBusy(false);
        FormError(e, QStringLiteral("cmdImport_Click"), QStringLiteral("frmUPD"));
    }
}
