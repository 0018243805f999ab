/*
 * Shows a dialog with pictures, a version line and texts in the chosen language. The constructor
 * builds widgets, fonts and connections, then calls Form_Load to fill in the texts. Clicks on the
 * two logos arrive through eventFilter, which passes them to a handler for each; the
 * system-information button goes to StartSysInfo, which asks GetKeyValue for a configured program
 * before it searches the PATH.
 */
#include "frmAbout.h"

#include "ui_frmAbout.h"

#include "platform/Platform.h"
#include "platform/widgets/DialogFrame.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "state/Version.h"
#include "state/WebPage.h"
#include "texts/Messages.h"
#include "texts/Texter.h"
#include "texts/widgets/ControlTexts.h"
#include "texts/widgets/LanguagePicture.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>

namespace {

// "1", "05", "0014" -> "1.5.14": plain decimal numbers.
QString versionText()
{
    // toInt reads base 10, so a leading zero does not mean octal: "010" gives 10. Text that is no
    // whole number gives 0.
    const auto part = [](const char* text) { return QString::number(QByteArray(text).toInt()); };
    return QStringLiteral("Version ") + part(REAGEX_VERSION_MAJOR) + QLatin1Char('.') + part(REAGEX_VERSION_MINOR)
        + QLatin1Char('.') + part(REAGEX_VERSION_PATCH);
}

// Common system-information programs, looked for on the PATH in this order
// when none is configured.
const char* const kKnownTools[] = {
    "hardinfo", "gnome-system-monitor", "plasma-systemmonitor", "ksysguard", "mate-system-monitor", "xfce4-taskmanager",
};

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    SetFixedDialogFrame(this);
    FocusedButtonTakesEnter(this);

    // Changes a copy of the label's own font, so that its family and weight stay; setPointSizeF is
    // needed for a fractional size.
    QFont title = ui->lblTitle->font();
    title.setPointSizeF(13.5);
    ui->lblTitle->setFont(title);
    QFont description = ui->lblDescription->font();
    description.setPointSizeF(9.75);
    ui->lblDescription->setFont(description);

    SetLogoPictures(ui->imgBild_0, ui->imgBild_1);
    ui->imgMrv->setPixmap(NamePlatePicture(QSize(113, 121), QStringLiteral("Morrevik"), QColor(0, 110, 60), 18));
    ui->imgTs->setPixmap(NamePlatePicture(QSize(113, 33), QStringLiteral("Tessarin"), QColor(0, 50, 110), 16));
    // A QLabel has no clicked signal, so its mouse events are watched in eventFilter.
    for (QLabel* logo : {ui->imgMrv, ui->imgTs})
        logo->installEventFilter(this);

    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    Form_Load();
}

// Defined here because the unique_ptr needs the complete Ui::frmAbout to delete it, and the header
// only declares that type.
frmAbout::~frmAbout() = default;

void frmAbout::Form_Load()
{
    SetTextOfForm(this);
    setWindowTitle(windowTitle().remove(QLatin1Char('&')));

    TakeOwnerIcon(this);

    ShowPictureOfLanguage(ui->imgBild_0, ui->imgBild_1);

    ui->imgMrv->setCursor(Qt::PointingHandCursor);
    ui->imgTs->setCursor(Qt::PointingHandCursor);

    ui->lblVersion->setText(versionText());
    ui->lblTitle->setText(TextTillAndra(QStringLiteral("R0116")));
    ui->lblDisclaimer->setText(TextTillAndra(QStringLiteral("R0330")) + TextTillAndra(QStringLiteral("R0339")));
    ui->lblDescription->setText(TextTillAndra(QStringLiteral("R0006")) + QStringLiteral("\n\n")
                                + TextTillAndra(QStringLiteral("R0007")));
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* logo = static_cast<QWidget*>(watched);
        // A click counts on release, with the pointer still on the logo, so dragging off it
        // cancels. In a label 113 pixels wide, x = 112 is inside and x = 113 outside.
        if (mouse->button() == Qt::LeftButton && logo->rect().contains(mouse->position().toPoint())) {
            if (watched == ui->imgMrv)
                imgMrv_Click();
            else if (watched == ui->imgTs)
                imgTs_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::imgMrv_Click()
{
    OpenWebPage(InstallationConfig().partnerUrl);
}

void frmAbout::imgTs_Click()
{
    OpenWebPage(QString());
}

bool frmAbout::GetKeyValue(QString& value)
{
    value = InstallationConfig().systemInfoTool;
    return !value.isEmpty();
}

void frmAbout::StartSysInfo()
{
    QString tool;
    if (!GetKeyValue(tool)) {
        for (const char* name : kKnownTools) {
            // findExecutable gives an empty string for a program it does not find, so tool is
            // still empty if the loop runs out.
            tool = QStandardPaths::findExecutable(QLatin1String(name));
            if (!tool.isEmpty())
                break;
        }
    }
    // A configured path that names no program ends here too.
    const QFileInfo program(tool);
    // startProgram is tried last; when it returns false, the user gets the same message as when no
    // program was found.
    if (!tool.isEmpty() && program.isFile() && program.isExecutable()
        && platform().startProgram(program.absoluteFilePath(), {}))
        return;
    MsgInformation(QStringLiteral("System Information Is Unavailable At This Time"));
}
