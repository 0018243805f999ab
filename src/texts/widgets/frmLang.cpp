/*
 * Lets the user choose a language file, which is activated as soon as an entry is picked; OK only
 * closes the dialog. The constructor connects the controls before Form_Load fills the list, and
 * LoadingFlag makes cboLang_Click ignore calls during that filling.
 */
#include "frmLang.h"

#include "ui_frmLang.h"

#include "platform/Platform.h"
#include "platform/widgets/DialogFrame.h"
#include "platform/widgets/Twips.h"
#include "texts/LanguageList.h"
#include "texts/Messages.h"
#include "texts/widgets/LanguageCombo.h"

#include <QApplication>

frmLang::frmLang(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmLang>())
{
    ui->setupUi(this);
    ScaleFormToScreen(this);
    // Must follow the scaling, as it freezes the size reached so far.
    setFixedSize(size());
    FocusedButtonTakesEnter(this);
    connect(ui->cboLang, &QComboBox::activated, this, [this] { cboLang_Click(); });
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui->cmdAvbryt, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

frmLang::~frmLang() = default;

void frmLang::Form_Load()
{
    try {
        FyllSprak(ui->cboLang, LoadingFlag);
    } catch (const AppError& e) {
        platform().messageBox(QString::number(e.number()) + e.description() + QStringLiteral("\r\nfrmLang.Form_Load "),
                              Msg::OkOnly, std::nullopt);
    }
    // Reached after a reported AppError too, since the handler does not return.
    QApplication::restoreOverrideCursor();
}

void frmLang::cboLang_Click()
{
    if (LoadingFlag)
        return;
    const QString file = LanguageEntryFileName(ui->cboLang->currentText());
    if (auto error = ActivateLanguageFile(file))
        FormError(*error, QStringLiteral("cboLang_Click"), QStringLiteral("frmLang"));
}

void frmLang::cmdOk_Click()
{
    // Index -1 means nothing is selected; the dialog then stays open.
    if (ui->cboLang->currentIndex() >= 0)
        accept();
    else
        ui->cboLang->setFocus();
}
