/*
 * Runs the main window's search: it queries chemicals by the typed text, lists the hits and opens
 * the resistance view for the chosen one. Key presses and focus changes of the main controls pass
 * through eventFilter, which decides what Enter and Escape do. A search clears the list and
 * m_keptId, fills the list from the record set and keeps the first hit's id. Clicks replace that
 * id, and lvwResultat_DblClick hands it to frmChemical before opening the view. Closing the window
 * releases gDB and closes the other visible windows.
 */
#include "frmMain.h"

#include "ui_frmMain.h"

#include "data/Chemicals.h"
#include "data/RowKeys.h"
#include "data/RowLookups.h"
#include "lookup/frmChemical.h"
#include "platform/widgets/DialogFrame.h"
#include "platform/widgets/ListColumns.h"
#include "platform/widgets/OneLine.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "texts/Messages.h"
#include "texts/Texter.h"
#include "texts/widgets/ControlTexts.h"
#include "texts/widgets/LanguagePicture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace {

const QString kForm = QStringLiteral("frmSök");

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The list is built on the first call, not at program start, because a QPixmap needs the
// application object to exist.
QList<QPixmap> frmMain::imgBilder()
{
    // Drawn once; every search with hits puts them on the headers again.
    static const QList<QPixmap> pictures = {HeaderPicture(false), HeaderPicture(true)};
    return pictures;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmMain>())
{
    ui->setupUi(this);
    ScaleFormToScreen(ui->centralwidget);
    // The menu bar's height is added because a QMainWindow's size includes it, while the twips
    // measure the area below.
    resize(TwipsToPixelsX(6570), TwipsToPixelsY(6570) + ui->menubar->sizeHint().height());
    const QIcon icon(ProgramIcon());
    QApplication::setWindowIcon(icon);
    setWindowIcon(icon);
    SetLogoPictures(ui->imgBild_0, ui->imgBild_1);
    FocusedButtonTakesEnter(this);
    MakeOneLineField(ui->txtChem);

    // Key preview: the window sees key presses before the focused control.
    for (QWidget* w : {static_cast<QWidget*>(ui->txtChem), static_cast<QWidget*>(ui->cmdSok),
                       static_cast<QWidget*>(ui->lvwResultat), ui->centralwidget})
        w->installEventFilter(this);

    connect(ui->cmdSok, &QPushButton::clicked, this, [this] { cmdSok_Click(); });
    connect(ui->lvwResultat, &ListView::columnClick, this, [this](int c) { lvwResultat_ColumnClick(c); });
    connect(ui->lvwResultat, &ListView::itemClick, this, [this](QTreeWidgetItem* i) { lvwResultat_ItemClick(i); });
    connect(ui->lvwResultat, &ListView::dblClick, this, [this] { lvwResultat_DblClick(); });

    // Goes through closeEvent, so Form_Unload runs here as well.
    connect(ui->mnuExit, &QAction::triggered, this, &QWidget::close);

    Form_Load();
    ui->txtChem->setFocus();
}

frmMain::~frmMain() = default;

void frmMain::openModal(QDialog* dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
}

// Also run by ReapplyTexts on a window already in use, so it must stay repeatable.
void frmMain::Form_Load()
{
    SetTextOfForm(this);
    ShowPictureOfLanguage(ui->imgBild_0, ui->imgBild_1);
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Centres on the first show only; later shows keep the user's position. With a free area
        // of 1920 x 1040 and a window of 438 x 460, the centres are (959, 519) and (218, 229), so
        // the window moves to (741, 290).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload()
{
    // Released before the loop, so code that runs while the other windows close cannot count on
    // gDB.
    gDB.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    // The list's height must stay above 0.
    StretchToWindow(this, ui->lvwResultat, 750, 200, 1);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps a handled key from the control. Focus events are passed on, since the
    // control still has to process them.
    if (event->type() == QEvent::KeyPress) {
        if (Form_KeyPress(static_cast<QKeyEvent*>(event)->key()))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == ui->txtChem)
            txtChem_GotFocus();
        else if (watched == ui->lvwResultat)
            lvwResultat_GotFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}

// True when the key is consumed.
bool frmMain::Form_KeyPress(int key)
{
    // The key is consumed even when no item is kept and nothing opens.
    if (isEnter(key) && ui->lvwResultat->hasFocus()) {
        lvwResultat_DblClick();
        return true;
    }
    if (key == Qt::Key_Escape && !IsUserMode()) {
        close();
        return true;
    }
    // Enter presses the focused button, or the default button from the
    // search box, as in a dialog.
    if (isEnter(key) && (ui->cmdSok->hasFocus() || (ui->txtChem->hasFocus() && ui->cmdSok->isDefault()))) {
        ui->cmdSok->click();
        return true;
    }
    return false;
}

void frmMain::txtChem_GotFocus()
{
    // Outside a QDialog this flag presses nothing by itself; Form_KeyPress reads it to let Enter
    // in the search box start the search.
    ui->cmdSok->setDefault(true);
    // After the focus change itself, so a mouse click does not undo it.
    QTimer::singleShot(0, ui->txtChem, [edit = ui->txtChem] { edit->setSelection(0, 999); });
}

void frmMain::lvwResultat_GotFocus()
{
    ui->cmdSok->setDefault(false);
}

void frmMain::SetColumns()
{
    try {
        ListView* list = ui->lvwResultat;
        const QList<QPixmap> pictures = imgBilder();
        list->clearColumns();
        // Widths are in twips. For a list 6000 wide the columns get 3900 and 1750, leaving 350
        // free before SetColWidth runs.
        list->addColumn(TextTillAndra(QStringLiteral("R0034")), PixelsToTwipsX(list->width()) - 2100);
        list->addColumn(TextTillAndra(QStringLiteral("R0031")), 1750);
        list->headerItem()->setIcon(0, QIcon(pictures.at(0)));
        list->headerItem()->setIcon(1, QIcon(pictures.at(1)));
        SetColWidth(list);
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("SetColumns"), kForm);
    }
}

void frmMain::cmdSok_Click()
{
    ListView* list = ui->lvwResultat;
    // Moving the focus here first makes the setFocus calls at the end real focus changes, which
    // raise FocusIn.
    ui->cmdSok->setFocus();
    list->clearItems();
    // A kept item of an earlier result must not open from an emptied list.
    m_keptId = -1;

    const QString text = ui->txtChem->text();
    // Stays when the search has no hits or FindChemicals throws; the hit count replaces it
    // otherwise.
    ui->lblInfo->setText(TextTillAndra(QStringLiteral("R0055")));
    try {
        RecordSet rs = FindChemicals(text);
        if (!rs.eof()) {
            SetColumns();
            AddToListView(rs);
            // Counts the list's items, not the records, so the number is right even if
            // AddToListView stopped early on an error.
            ui->lblInfo->setText(QString::number(list->itemCount()) + QLatin1Char(' ')
                                 + TextTillAndra(QStringLiteral("R0054")));
        }
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("cmdSök_Click"), kForm);
    }

    if (list->itemCount() > 0) {
        list->setFocus();
        list->setCurrentItem(list->item(0));
        list->item(0)->setSelected(true);
        // Keeps the first hit's id, so Enter in the list opens it without a click.
        lvwResultat_ItemClick(list->item(0));
    } else {
        ui->txtChem->setFocus();
        txtChem_GotFocus();
    }
}

// Reads from the current record to the end, so rs is used up afterwards. Items are collected first
// and added in one call.
void frmMain::AddToListView(RecordSet& rs)
{
    ListView* list = ui->lvwResultat;
    QList<QTreeWidgetItem*> items;
    try {
        // Names in English for every language but Swedish.
        const QString nameColumn = ForLanguage(QStringLiteral("NameSE"), QStringLiteral("NameEN"));
        const QString marker = TextTillAndra(QStringLiteral("R0057")) + QStringLiteral("   ");
        const QString enDash(QChar(0x2013));
        // Fields by position and read as they are: on a long result the
        // look-ups by name cost more than the rows.
        const int idField = rs.indexOf(QStringLiteral("ID"));
        const int ownField = rs.indexOf(QStringLiteral("Egen"));
        const int nameField = rs.indexOf(nameColumn);
        const int formulaField = rs.indexOf(QStringLiteral("Formula"));
        while (!rs.eof()) {
            const bool own = rs.int64(ownField) != 0;
            QString formula = rs.text(formulaField);
            if (formula.contains(enDash))
                formula.replace(enDash, QStringLiteral("-"));
            QTreeWidgetItem* item = list->newItem(RowKey(rs.int64(idField)),
                                                  {own ? rs.text(nameField) + marker : rs.text(nameField), formula});
            items.append(item);
            rs.moveNext();
        }
    } catch (const AppError& e) {
        // The rows read before the error are still shown; the list takes them here because the
        // normal path is skipped.
        list->addItems(items);
        FormError(e, QStringLiteral("AddToListView"), kForm);
        return;
    }
    list->addItems(items);
}

void frmMain::lvwResultat_ColumnClick(int column)
{
    // One flag serves both columns and is not reset by a new search. It starts false, so the first
    // click passes true and the next false, even on the other column.
    m_resultSortDescending = !m_resultSortDescending;
    ui->lvwResultat->sortBy(column, m_resultSortDescending);
}

void frmMain::lvwResultat_ItemClick(QTreeWidgetItem* item)
{
    if (item)
        m_keptId = int(RowKeyId(ListView::itemKey(item)));
}

void frmMain::lvwResultat_DblClick()
{
    if (m_keptId < 0)
        return;
    // The id travels through frmChemical's static state, not its constructor, so it must be set
    // before the view opens. The view can live on the stack because openModal returns only after
    // it is closed.
    frmChemical::setNyckel(m_keptId);
    frmChemical view(this);
    openModal(&view);
}
