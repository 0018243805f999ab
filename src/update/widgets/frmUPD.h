#pragma once

#include "platform/Platform.h"
#include "platform/widgets/BusyPointer.h"
#include "update/ValueImport.h"

#include <QByteArray>
#include <QDialog>
#include <QUrl>
#include <memory>
#include <optional>

namespace Ui {
class frmUPD;
}

// The value update: downloads the maker's value file and imports it.
class frmUPD : public QDialog {
    Q_OBJECT
public:
    explicit frmUPD(QWidget* parent = nullptr);
    ~frmUPD() override;

    // Merges Upd.skv of the program's folder; the count of changes.
    int Importera();

    // A server that sends nothing for 30 seconds is given up; one that keeps
    // sending is waited for, up to 10 minutes in all and as long as it has
    // sent 512 bytes a second on average from the first 30 seconds on.
    static constexpr DownloadLimits kDownloadLimits{};

public Q_SLOTS:
    // Esc presses cmdClose, so it does nothing while that is disabled.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void cmdImport_Click();
    void cmdClose_Click();
    void setBusy(bool busy);
    void showProgress(const QString& line);

    std::unique_ptr<Ui::frmUPD> ui;
    ValueImport m_import;
    QByteArray DownloadedText;
    std::optional<BusyPointer> m_busy; // set while the click runs
};

// The address of the value file: the configured value as an http, https or
// file URL, or a path, a relative one taken from the program's folder.
QUrl ValueFileAddress();
