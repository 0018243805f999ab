#include "frmInstallningar.h"

#include "platform/widgets/DesignedFonts.h"
#include "ui_frmInstallningar.h"

#include "data/Materials.h"
#include "data/RowKeys.h"
#include "data/RowLookups.h"
#include "data/Steps.h"
#include "platform/Platform.h"
#include "platform/widgets/BusyPointer.h"
#include "platform/widgets/DialogFrame.h"
#include "platform/widgets/ListColumns.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "texts/LanguageList.h"
#include "texts/Messages.h"
#include "texts/Texter.h"
#include "texts/widgets/ControlTexts.h"
#include "texts/widgets/LanguageCombo.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <functional>
#include <optional>
#include <vector>

namespace {

const QString kForm = QStringLiteral("frmInställningar");

// One list per tab.
struct ListSpec {
    QString tabKey;
    QString filler; // the procedure named in its error message
    int kind;
    std::function<RecordSet()> rows; // in the language
    QString textColumn;
    bool material;     // name and description columns
    QString headerKey; // else the one column's header
    int widthReserve;  // and what its width leaves of the list's
};

ListSpec materialList(MaterialGroup group)
{
    const MaterialGroupInfo& g = GroupInfo(group);
    return {QLatin1String(g.captionKey),
            QString::fromUtf8(g.fillProcedure),
            g.kind,
            [group] { return MaterialsForSettings(group); },
            QStringLiteral("Name"),
            true,
            {},
            0};
}

const ListSpec& listOf(int tab)
{
    static const ListSpec lists[6] = {
        {QStringLiteral("R0015"), QStringLiteral("FyllKoncentration"), MaterialKind::Conc, &ConcentrationsForSettings,
         QStringLiteral("ConcentrationSE"), false, QStringLiteral("R0044"), 360},
        materialList(MaterialGroup::Metal),
        materialList(MaterialGroup::Plast),
        {QStringLiteral("R0016"), QStringLiteral("FyllTemp"), MaterialKind::Temp, &TemperaturesForSettings,
         QStringLiteral("Temp"), false, QStringLiteral("R0016"), 60},
        materialList(MaterialGroup::Tight),
        materialList(MaterialGroup::Misc),
    };
    return lists[tab];
}

// Tabs in the order the lists are filled, and in the order they are marked
// and saved (kinds 1, 5, 2, 3, 6, 4).
const int kFillOrder[6] = {0, 5, 2, 4, 1, 3};
const int kMarkOrder[6] = {0, 1, 5, 2, 3, 4};

frmInstallningarState& state()
{
    return WindowState<frmInstallningarState>();
}

int rowId(const QTreeWidgetItem* item)
{
    return int(RowKeyId(ListView::itemKey(item)));
}

struct Write {
    int kind;
    int id;
    bool shown;
};

void reportFailedWrite(const AppError& error)
{
    SetValdaMaterialError(error);
    MsgWarning(TextTillAndra(QStringLiteral("R0041")));
}

// Writes every flag in one transaction. A failed row ends the transaction
// before its messages are shown, keeping the rows written so far, and the
// writing goes on in a new one.
void writeAll(const std::vector<Write>& writes)
{
    Database& db = SharedDb();
    std::optional<BusyPointer> busy;
    busy.emplace();
    size_t next = 0;
    while (next < writes.size()) {
        Transaction transaction(db);
        const size_t start = next;
        std::optional<AppError> failure;
        for (; next < writes.size(); ++next) {
            const Write& w = writes[next];
            if ((failure = TrySetValdaMaterial(w.kind, w.id, w.shown)))
                break;
        }
        if (!failure) {
            transaction.commit();
            return;
        }
        std::vector<AppError> earlier;
        if (db.inTransaction()) {
            transaction.commit();
        } else {
            // The engine rolled the whole transaction back: the rows before
            // the failed one are written again, each on its own.
            for (size_t i = start; i < next; ++i)
                if (auto error = TrySetValdaMaterial(writes[i].kind, writes[i].id, writes[i].shown))
                    earlier.push_back(*error);
        }
        busy.reset();
        for (const AppError& error : earlier)
            reportFailedWrite(error);
        reportFailedWrite(*failure);
        busy.emplace();
        ++next;
    }
}

} // namespace

frmInstallningar::frmInstallningar(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmInstallningar>())
{
    ui->setupUi(this);
    SetFixedDialogFrame(this);
    FocusedButtonTakesEnter(this);
    // The mark buttons lie over the tab pages and serve every tab.
    ui->cmdMarkera_0->raise();
    ui->cmdMarkera_1->raise();
    // The tab strip first; the form's tab order goes on from the lists.
    QWidget::setTabOrder(ui->SSTab1->tabBar(), ui->lvwConcentrations);

    ui->imgBild->setPixmap(ProgramIcon());
    QFont caption(QStringLiteral("MS Sans Serif"));
    caption.setPointSizeF(9.75);
    ui->lblLabels_1->setFont(caption);
    ui->lvwTemp->setFont(DesignedArial());

    for (int tab = 0; tab < 6; ++tab) {
        ListView* l = list(tab);
        l->setCheckBoxes(true);
        // Only a user's toggle gets here: the window's own check changes
        // are made with the list's signals blocked.
        connect(l, &QTreeWidget::itemChanged, this, [this, tab](QTreeWidgetItem*, int column) {
            if (column == 0)
                ItemCheck(tab);
        });
        connect(l, &ListView::columnClick, this, [this, tab](int column) { ColumnClick(tab, column); });
    }
    connect(ui->SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(ui->cmdMarkera_0, &QPushButton::clicked, this, [this] { cmdMarkera_Click(0); });
    connect(ui->cmdMarkera_1, &QPushButton::clicked, this, [this] { cmdMarkera_Click(1); });
    // Also a change by the arrow keys in the closed list.
    connect(ui->cboLang, &QComboBox::activated, this, [this] { cboLang_Click(); });
    connect(ui->cmdSpara, &QPushButton::clicked, this, [this] { cmdSpara_Click(); });
    connect(ui->cmdStang, &QPushButton::clicked, this, [this] { cmdStang_Click(); });

    Form_Load();
}

frmInstallningar::~frmInstallningar() = default;

ListView* frmInstallningar::list(int tab) const
{
    ListView* const lists[6] = {ui->lvwConcentrations, ui->lvwMetal, ui->lvwPlast,
                                ui->lvwTemp,           ui->lvwTight, ui->lvwMisc};
    return tab >= 0 && tab < 6 ? lists[tab] : nullptr;
}

void frmInstallningar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_listsPlaced) {
        m_listsPlaced = true;
        placeLists();
    }
}

void frmInstallningar::placeLists()
{
    // The lists' places are given on the tab control, not on its pages; the
    // pages' offset is known once the shown tab control has laid itself out.
    const QRect onTabs = TwipsRect(240, 840, 5055, 1935);
    for (int tab = 0; tab < 6; ++tab) {
        ListView* l = list(tab);
        l->setGeometry(onTabs.translated(-l->parentWidget()->mapTo(ui->SSTab1, QPoint(0, 0))));
    }
}

void frmInstallningar::Form_Load()
{
    SetTextOfForm(this);

    for (int tab = 0; tab < 6; ++tab)
        ui->SSTab1->setTabText(tab, TextTillAndra(listOf(tab).tabKey));
    ui->SSTab1->setCurrentIndex(0);

    TakeOwnerIcon(this);

    const QList<QPixmap> marks = imgList();
    for (int tab = 0; tab < 6; ++tab)
        list(tab)->setHeaderImages(marks);

    FillValues();
    VisaVal();
    FyllSprak(ui->cboLang, state().LoadingFlag);
    SSTab1_Click();
}

void frmInstallningar::FillValues()
{
    for (int tab : kFillOrder) {
        std::optional<RecordSet> rs;
        try {
            rs.emplace(listOf(tab).rows());
        } catch (const AppError& e) {
            FormError(e, QStringLiteral("FillValues"), kForm);
            return;
        }
        Fill(tab, *rs);
        rs->close();
    }
}

void frmInstallningar::Fill(int tab, RecordSet& rs)
{
    const ListSpec& spec = listOf(tab);
    ListView* l = list(tab);
    QList<QTreeWidgetItem*> items;
    try {
        l->clearColumns();
        const int width = PixelsToTwipsX(l->width());
        if (spec.material) {
            l->addColumn(TextTillAndra(QStringLiteral("R0018")), width / 2 - 60);
            l->addColumn(TextTillAndra(QStringLiteral("R0019")), width / 2 - 60);
        } else {
            l->addColumn(TextTillAndra(spec.headerKey), width - spec.widthReserve);
        }
        const int id = rs.indexOf(QStringLiteral("ID"));
        const int text = rs.indexOf(spec.textColumn);
        const int description = spec.material ? rs.indexOf(QStringLiteral("Description")) : -1;
        // A missing text (say an English name never entered) lists as empty.
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells{rs.text(text)};
            if (description >= 0)
                cells << rs.text(description);
            items.append(l->newItem(RowKey(rs.int64(id)), cells));
        }
        l->addItems(items);
        items.clear();
        l->clearSelection();
    } catch (const AppError& e) {
        l->addItems(items);
        FormError(e, spec.filler, kForm);
    }
}

void frmInstallningar::VisaVal()
{
    try {
        for (int tab : kMarkOrder) {
            ListView* l = list(tab);
            std::unique_ptr<RecordSet> rs = GetValdaMaterial(listOf(tab).kind, false, false);
            if (!rs)
                throw AppError::objectNotSet();
            // The first item of a key is the one a row marks.
            QHash<QString, QTreeWidgetItem*> byKey;
            for (int i = l->itemCount() - 1; i >= 0; --i)
                byKey.insert(ListView::itemKey(l->item(i)), l->item(i));
            const int id = rs->indexOf(QStringLiteral("ID"));
            const int med = rs->indexOf(QStringLiteral("Med"));
            const QSignalBlocker quiet(l);
            for (; !rs->eof(); rs->moveNext()) {
                const auto it = byKey.constFind(RowKey(rs->field(id).toLongLong()));
                if (it != byKey.constEnd())
                    ListView::setChecked(*it, rs->field(med).toLongLong() != 0);
            }
        }
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("VisaVal"), kForm);
    }
}

void frmInstallningar::SSTab1_Click()
{
    setWindowTitle(TextTillAndra(QStringLiteral("R0039")) + QStringLiteral(": ")
                   + ui->SSTab1->tabText(ui->SSTab1->currentIndex()));
}

void frmInstallningar::cmdMarkera_Click(int index)
{
    state().ChangedFlag = true;
    ListView* l = list(ui->SSTab1->currentIndex());
    if (!l)
        return;
    const QSignalBlocker quiet(l);
    for (int i = 0; i < l->itemCount(); ++i)
        ListView::setChecked(l->item(i), index == 0);
}

void frmInstallningar::ItemCheck(int)
{
    state().ChangedFlag = true;
}

void frmInstallningar::ColumnClick(int tab, int column)
{
    bool& descending = state().SortDescending[tab];
    descending = !descending;
    list(tab)->sortBy(column, descending);
    MarkSortColumn(list(tab), column, descending);
}

void frmInstallningar::cboLang_Click()
{
    if (state().LoadingFlag)
        return;
    const QString file = LanguageEntryFileName(ui->cboLang->currentText());
    if (auto error = ActivateLanguageFile(file)) {
        FormError(*error, QStringLiteral("cboLang_Click"), kForm);
        return;
    }
    state().ChangedFlag = true;
}

void frmInstallningar::cmdSpara_Click()
{
    if (state().ChangedFlag) {
        std::vector<Write> writes;
        for (int tab : kMarkOrder) {
            const ListView* l = list(tab);
            for (int i = 0; i < l->itemCount(); ++i)
                writes.push_back({listOf(tab).kind, rowId(l->item(i)), ListView::isChecked(l->item(i))});
        }
        try {
            writeAll(writes);
            state().ChangedFlag = false;
            const QString language = TextTillAndra(QStringLiteral("lang"));
            if (gSprak != language)
                gSprak = language;
        } catch (const AppError& e) {
            // The open transaction was rolled back on the way out; the
            // settings stay changed, so a later save writes them again.
            FormError(e, QStringLiteral("cmdSpara_Click"), kForm);
        }
    }
    accept();
}

void frmInstallningar::cmdStang_Click()
{
    if (state().ChangedFlag && MsgQuestion(TextTillAndra(QStringLiteral("R0043"))) == Msg::Yes) {
        cmdSpara_Click();
        return;
    }
    reject();
}

void frmInstallningar::keyPressEvent(QKeyEvent* event)
{
    // Esc presses the Close button, which may ask first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->cmdStang->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
