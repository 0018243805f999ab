/*
 * Looks up, saves and deletes the grade stored for one combination of chemical, concentration,
 * temperature and material. A change to any of the first three runs Kolla, which clears the last
 * result and opens the material lists once all three are chosen. A click in a material list then
 * runs lvw_Click, which reads the grade and sets two marker widgets: txtKopplad for a row that
 * exists and txtEgen for one that is own. These markers are shared state: the buttons are enabled
 * by them and cmdKoppla_Click deletes only if one is shown, so a look-up has to come before a
 * deletion.
 */
#include "frmURelations.h"

#include "platform/widgets/DesignedFonts.h"
#include "ui_frmURelations.h"

#include "data/Chemicals.h"
#include "data/Grades.h"
#include "data/Materials.h"
#include "data/RowKeys.h"
#include "data/RowLookups.h"
#include "data/Steps.h"
#include "data/widgets/StepLists.h"
#include "platform/Platform.h"
#include "platform/TextOrder.h"
#include "platform/widgets/DialogFrame.h"
#include "platform/widgets/ListColumns.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "texts/Messages.h"
#include "texts/Texter.h"
#include "texts/widgets/ControlTexts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QTabBar>
#include <algorithm>
#include <optional>

namespace {

const QString kForm = QStringLiteral("frmURelations");

// The groups, tab by tab.
const MaterialGroupInfo& groupOfTab(int tab)
{
    // No range check: tab must be 0 to 3. The same index picks the tab page, the list in m_lists
    // and the entry here, so all three must keep one order.
    return kMaterialGroups[tab];
}

// Tabs in the order the lists get their header marks at loading.
const int kHeaderOrder[4] = {0, 3, 1, 2};

QString key(const char* k)
{
    return TextTillAndra(QLatin1String(k));
}

bool shown(const QWidget* marker)
{
    // isHidden tells whether the marker itself was hidden. isVisible would also be false while the
    // window is not yet on screen, and Form_Load reads markers at that time.
    return !marker->isHidden();
}

// Less room beside each tab caption, so the four captions fit side by
// side in the tab control's designed width in both languages.
class TabRowStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // Multiplies before dividing, since 2 / 3 alone is 0 in whole numbers: a space of 20
        // pixels becomes 40 / 3 = 13.
        return metric == PM_TabBarTabHSpace ? value * 2 / 3 : value;
    }
};

QStyle* tabRowStyle()
{
    // Lives as long as the application; widgets do not own their style.
    static QPointer<QStyle> style;
    // The pointer turns null by itself when the application deletes the style, so a later call
    // makes a new one instead of using a dead object.
    if (!style) {
        style = new TabRowStyle;
        style->setParent(qApp);
    }
    return style;
}

frmURelationsState& state()
{
    return WindowState<frmURelationsState>();
}

} // namespace

frmURelations::frmURelations(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmURelations>())
{
    ui->setupUi(this);
    SetFixedDialogFrame(this);
    FocusedButtonTakesEnter(this);

    ui->SSTab1->tabBar()->setStyle(tabRowStyle());
    // The position in this array is the tab number, which the handlers use as index.
    m_lists = {ui->lvwMetal, ui->lvwPlast, ui->lvwTight, ui->lvwMisc};
    ui->imgRel->setPixmap(ProgramIcon());
    ui->cboTemp->setFont(DesignedArial());
    ui->rtb->setReadOnly(true);
    // The formula is only shown: out of the Tab order, never focused.
    ui->rtb->setFocusPolicy(Qt::NoFocus);
    // The inner widgets of the box have focus policies of their own, so setting the outer one is
    // not enough.
    for (QWidget* w : ui->rtb->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);

    KeysSelectRowWhenNoneSelected(ui->lstReagex);
    // The signal also comes when the selection is cleared. The test keeps lstReagex_Click from
    // running then, as it reads the chosen entry without checking.
    connect(ui->lstReagex, &QListWidget::itemSelectionChanged, this, [this] {
        if (chosenChemical())
            lstReagex_Click();
    });
    // Setting the box to -1 also raises this signal; that is no choice and must not start Kolla.
    connect(ui->cboConc, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && !m_loading)
            Kolla();
    });
    connect(ui->cboTemp, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && !m_loading)
            Kolla();
    });
    // Picking the grade already shown is a choice too, so both signals.
    connect(ui->cboVarde, &QComboBox::currentIndexChanged, this, [this](int i) { cboVarde_Click(i); });
    connect(ui->cboVarde, &QComboBox::activated, this, [this](int i) { cboVarde_Click(i); });
    connect(ui->SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!m_loading)
            SSTab1_Click(tab);
    });
    for (int tab = 0; tab < 4; ++tab) {
        ListView* list = m_lists[tab];
        // A click anywhere in the list looks up, also on the blank part or
        // on the item already selected; keyboard moves change the selection.
        list->viewport()->installEventFilter(this);
        // A mouse click on another item looks up twice: here when the selection changes, and in
        // eventFilter when the button is released.
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this, tab] {
            if (!m_loading)
                lvw_Click(tab);
        });
        connect(list, &ListView::columnClick, this, [this, tab](int column) { lvw_ColumnClick(tab, column); });
        connect(list, &ListView::dblClick, this, [this] { lvw_DblClick(); });
    }
    connect(ui->cmdKoppla_0, &QPushButton::clicked, this, [this] { cmdKoppla_Click(0); });
    connect(ui->cmdKoppla_1, &QPushButton::clicked, this, [this] { cmdKoppla_Click(1); });
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it needs m_lists and the finished widgets. The signals are connected by
    // now, so Form_Load holds the handlers back with m_loading.
    Form_Load();
}

frmURelations::~frmURelations() = default;

ListView* frmURelations::materialList(int tab) const
{
    return m_lists.at(tab);
}

void frmURelations::Form_Load()
{
    // Keeps the tab, drop-down and material list handlers quiet until the window is filled; it
    // must be cleared on the way out, or they would stay quiet.
    m_loading = true;
    SetTextOfForm(this);
    // Sized to their texts, from their designed top left.
    ui->lblLabels_0->adjustSize();
    ui->lblLabels_12->adjustSize();
    for (int tab = 0; tab < 4; ++tab)
        ui->SSTab1->setTabText(tab, key(groupOfTab(tab).captionKey));
    ui->SSTab1->setCurrentIndex(0);
    setWindowIcon(QApplication::windowIcon());
    ui->rtb->setFontName(QStringLiteral("Arial"));
    ui->rtb->setFontSize(10);
    // Called directly, because m_loading stops SSTab1_Click from setting the caption.
    setCaptionForTab(0);

    ui->txtKopplad->hide();
    ui->txtEgen->hide();
    // With txtKopplad just hidden, this leaves the save button on and the delete button off.
    ui->cmdKoppla_0->setEnabled(!shown(ui->txtKopplad));
    ui->cmdKoppla_1->setEnabled(shown(ui->txtKopplad));
    // Nothing to look up before an entry, a concentration and a temperature.
    ui->SSTab1->setEnabled(false);

    FillValues();

    for (int tab : kHeaderOrder) {
        ListView* list = m_lists[tab];
        list->setHeaderImages(imgList());
        SetHeaderIcon(list, 1, 0, 0);
        SetHeaderIcon(list, 0, 0, 1);
    }
    m_loading = false;
}

void frmURelations::setCaptionForTab(int tab)
{
    // Reads the caption from the tab itself, so the tab texts must be set first, as Form_Load
    // does.
    setWindowTitle(key("R0095") + QLatin1Char(' ') + ui->SSTab1->tabText(tab));
}

void frmURelations::FillValues()
{
    // Adding to an empty drop-down selects its first entry and raises a signal. The boxes are
    // therefore blocked during the filling and put back to no choice at the end.
    QComboBox* const boxes[3] = {ui->cboVarde, ui->cboConc, ui->cboTemp};
    for (QComboBox* box : boxes)
        box->blockSignals(true);
    try {
        ui->cboVarde->clear();
        // Only the first character of an entry is stored as the grade, so the four texts must
        // differ in it; the look-up takes the first match.
        ui->cboVarde->addItems({gVarde1, gVarde2, gVarde3, gVarde4});

        {
            RecordSet rs = ShownChemicalNames();
            // A column name missing from the result throws, which skips the rest of the filling
            // and ends in the report below.
            const int id = rs.indexOf(QStringLiteral("ID"));
            const int name = rs.indexOf(QStringLiteral("NameSE"));
            QListWidget* list = ui->lstReagex;
            // All rows in one insertion, then their IDs: much cheaper than
            // one insertion per row.
            QStringList names;
            QList<qint64> ids;
            for (; !rs.eof(); rs.moveNext()) {
                names << rs.text(name);
                ids << rs.int64(id);
            }
            rs.close();
            // The list is not cleared here, so the new rows start at its present count. Pairing
            // names with IDs by position needs a list that keeps the order of insertion.
            const int first = list->count();
            list->addItems(names);
            // The IDs are no display data, so the views need not hear of
            // them one by one.
            const QSignalBlocker quiet(list->model());
            for (int i = 0; i < ids.size(); ++i)
                list->item(first + i)->setData(Qt::UserRole, ids[i]);
        }

        {
            RecordSet rs = ShownConcentrations();
            ui->cboConc->clear();
            // -1 is the ID of the all entry and a real choice: it goes into the look-up and the
            // saved row like any other ID. No choice is nullopt instead.
            std::vector<std::pair<QString, qint64>> entries{{key("R0040"), -1}};
            const int id = rs.indexOf(QStringLiteral("ID"));
            const int text = rs.indexOf(QStringLiteral("ConcentrationSE"));
            for (; !rs.eof(); rs.moveNext())
                entries.emplace_back(rs.text(text), rs.int64(id));
            rs.close();
            // A sorted drop-down: the all entry stands among the others, in
            // the alphabet of every other list.
            std::stable_sort(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return TextOrder::compare(a.first, b.first) < 0; });
            for (const auto& [entry, entryId] : entries)
                ui->cboConc->addItem(entry, entryId);
        }

        {
            RecordSet rs = ShownTemperatures();
            ui->cboTemp->clear();
            AddStepEntries(ui->cboTemp, rs, QStringLiteral("Temp"));
            rs.close();
        }

        for (int tab = 0; tab < 4; ++tab) {
            RecordSet rs = ShownMaterials(groupOfTab(tab).group);
            FyllMaterial(tab, rs);
            rs.close();
        }
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("FillValues"), kForm);
    }
    for (QComboBox* box : boxes) {
        // Runs after a caught error too, so the boxes do not stay blocked. The index is cleared
        // before the signals are let through again, so no handler hears of it.
        box->setCurrentIndex(-1);
        box->blockSignals(false);
    }
}

void frmURelations::FyllMaterial(int tab, RecordSet& rs)
{
    // Collects the rows first and inserts them in one go. An error while reading is kept in
    // failure and reported only after the rows read so far are in the list.
    ListView* list = m_lists[tab];
    QList<QTreeWidgetItem*> items;
    std::optional<AppError> failure;
    try {
        list->clearColumns();
        // Each column gets half the width less 60 twips: a list 5295 twips wide gives 5295 / 2 -
        // 60 = 2587 for each.
        const int width = PixelsToTwipsX(list->width());
        list->addColumn(key("R0018"), width / 2 - 60);
        list->addColumn(key("R0019"), width / 2 - 60);
        const int id = rs.indexOf(QStringLiteral("ID"));
        const int name = rs.indexOf(QStringLiteral("Name"));
        const int description = rs.indexOf(QStringLiteral("Description"));
        for (; !rs.eof(); rs.moveNext()) {
            // The row's ID travels as the item key; lvw_Click and cmdKoppla_Click turn it back
            // into a number with RowKeyId.
            items.append(list->newItem(RowKey(rs.int64(id)), QStringList{rs.text(name), rs.text(description)}));
        }
    } catch (const AppError& e) {
        failure = e; // the rows read until then stay listed
    }
    // The rows keep the order of the query until a click on a header sorts them.
    list->setSorted(false);
    list->addItems(items);
    list->clearSelection();
    if (failure)
        FormError(*failure, QString::fromUtf8(groupOfTab(tab).fillProcedure), kForm);
}

std::optional<qint64> frmURelations::chosenChemical() const
{
    // Goes by the selection, not the current item, since a list can have a current row while
    // nothing is selected.
    const QList<QListWidgetItem*> selected = ui->lstReagex->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->data(Qt::UserRole).toLongLong();
}

std::optional<qint64> frmURelations::chosenConc() const
{
    if (ui->cboConc->currentIndex() < 0)
        return std::nullopt;
    // May return -1, the all entry, so callers must test whether there is a value and not its
    // sign.
    return ui->cboConc->currentData().toLongLong();
}

std::optional<qint64> frmURelations::chosenTemp() const
{
    if (ui->cboTemp->currentIndex() < 0)
        return std::nullopt;
    return ui->cboTemp->currentData().toLongLong();
}

QTreeWidgetItem* frmURelations::chosenMaterial(int tab) const
{
    const ListView* list = m_lists[tab];
    // The first selected item in list order.
    for (int i = 0; i < list->itemCount(); ++i)
        if (list->item(i)->isSelected())
            return list->item(i);
    return nullptr;
}

void frmURelations::lstReagex_Click()
{
    // Needs a selected entry, since the optional is read unchecked. The tabs are enabled here
    // first, but Kolla at the end decides whether they stay so.
    try {
        ui->SSTab1->setEnabled(true);
        const std::optional<ChemicalMarks> chemical = ReadChemicalMarks(*chosenChemical());
        // Hidden before the result is looked at, so an entry that is not found shows no marker.
        ui->txtEgenKem->hide();
        if (chemical) {
            ui->txtEgenKem->setVisible(chemical->own);
            ui->rtb->setPlainText(QString());
            ui->rtb->setRtfText(chemical->formulaRtf);
        }
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("lstReagex_Click"), kForm);
        return;
    }
    Kolla();
}

void frmURelations::Kolla()
{
    // Starts over after a change of chemical, concentration or temperature: the old result no
    // longer belongs to the choice. No grade is read here; that takes a new click or key move in a
    // material list.
    try {
        ui->txtKopplad->hide();
        ui->txtEgen->hide();
        const auto conc = chosenConc();
        if (conc) {
            // Hidden before the query, so a failing query leaves the marker off instead of showing
            // that of the previous choice.
            ui->txtEgenKon->hide();
            ui->txtEgenKon->setVisible(ConcentrationIsOwn(*conc));
        }
        const auto temp = chosenTemp();
        if (temp) {
            ui->txtEgenTemp->hide();
            ui->txtEgenTemp->setVisible(TemperatureIsOwn(*temp));
        }
        // Both markers were hidden above, so this turns both buttons off.
        ui->cmdKoppla_0->setEnabled(shown(ui->txtKopplad));
        ui->cmdKoppla_1->setEnabled(shown(ui->txtKopplad));
        // Raises cboVarde_Click with -1, which that handler ignores, so the buttons stay off.
        ui->cboVarde->setCurrentIndex(-1);
        // Tests only that each part has a value; an ID of -1 counts as chosen.
        ui->SSTab1->setEnabled(chosenChemical() && conc && temp);
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("Kolla"), kForm);
    }
}

void frmURelations::lvw_Click(int tab)
{
    const auto chemical = chosenChemical();
    const auto conc = chosenConc();
    const auto temp = chosenTemp();
    // The lists are out of reach until all three are chosen.
    if (!chemical || !conc || !temp)
        return;
    const MaterialGroupInfo& g = groupOfTab(tab);
    const QTreeWidgetItem* item = chosenMaterial(tab);
    // -1 stands for no material. The grade look-up below still runs with it.
    const qint64 materialId = item ? RowKeyId(ListView::itemKey(item)) : -1;

    if (!item) {
        ui->txtKopplad->hide();
    } else {
        // FinnsKoppling also sets txtEgen, so it must run before the test below. An own row then
        // shows txtEgen alone, a delivered one txtKopplad alone.
        ui->txtKopplad->setVisible(FinnsKoppling(materialId, g.kind));
        if (shown(ui->txtEgen))
            ui->txtKopplad->hide();
    }

    try {
        const std::optional<QString> stored = GradeValue(g.group, {*chemical, *conc, *temp, materialId});
        // Cleared first, so the box stays empty if no grade is stored or none of the entries fits.
        ui->cboVarde->setCurrentIndex(-1);
        if (stored) {
            // The whole stored text must equal an entry's first character.
            for (int i = 0; i < ui->cboVarde->count() && !stored->isEmpty(); ++i) {
                // A stored "A" picks an entry "A text", while a stored "AB" picks none. An empty
                // stored text is kept out by the loop condition.
                if (ui->cboVarde->itemText(i).left(1) == *stored) {
                    ui->cboVarde->setCurrentIndex(i);
                    break;
                }
            }
        }
    } catch (const AppError& e) {
        FormError(e, QLatin1String(g.clickHandler), kForm);
        return;
    }

    // Must follow the selection of the grade: that runs cboVarde_Click, which enables buttons, and
    // the settings here have to win. Misc goes by txtKopplad, the other groups by txtEgen. A metal
    // without a row thus leaves both buttons off until a grade is picked.
    if (g.group == MaterialGroup::Misc) {
        ui->cmdKoppla_0->setEnabled(!shown(ui->txtKopplad));
        ui->cmdKoppla_1->setEnabled(shown(ui->txtKopplad));
    } else {
        ui->cmdKoppla_0->setEnabled(shown(ui->txtEgen));
        ui->cmdKoppla_1->setEnabled(shown(ui->txtEgen));
    }
}

bool frmURelations::FinnsKoppling(qint64 materialId, int kind)
{
    // Returns whether the row exists and, on the way, sets txtEgen to whether it is own. An
    // unknown kind or a failed query returns false and leaves txtEgen as it was.
    try {
        const MaterialGroupInfo* g = GroupOfKind(kind);
        if (!g)
            return false;
        // Three answers: no value means no row, false a delivered row, true an own row.
        const std::optional<bool> own = GradeIsOwn(
            g->group,
            {chosenChemical().value_or(-1), chosenConc().value_or(-1), chosenTemp().value_or(-1), materialId});
        ui->txtEgen->setVisible(own.value_or(false));
        return own.has_value();
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("FinnsKoppling"), kForm);
        return false;
    }
}

void frmURelations::cboVarde_Click(int index)
{
    // Index -1 comes from clearing the box, which many steps here do, and must not enable saving.
    if (index < 0 || m_loading)
        return;
    ui->cmdKoppla_0->setEnabled(true);
    if (shown(ui->txtKopplad))
        ui->cmdKoppla_1->setEnabled(true);
}

void frmURelations::SSTab1_Click(int tab)
{
    // The grade and markers belong to the tab just left. An item still selected in the new tab is
    // not looked up here, so both buttons stay off until a list or grade choice enables them.
    setCaptionForTab(tab);
    ui->cboVarde->setCurrentIndex(-1);
    ui->txtKopplad->hide();
    ui->txtEgen->hide();
    ui->cmdKoppla_0->setEnabled(false);
    ui->cmdKoppla_1->setEnabled(false);
    m_lists[tab]->setFocus();
}

void frmURelations::lvw_ColumnClick(int tab, int column)
{
    bool& descending = state().SortDescending[tab];
    // One direction per tab, shared by its columns and flipped before sorting. From the initial
    // false, a first click on column 0 sorts descending and a following click on column 1
    // ascending.
    descending = !descending;
    m_lists[tab]->sortBy(column, descending);
    MarkSortColumn(m_lists[tab], column, descending);
}

void frmURelations::lvw_DblClick()
{
    // The click before it has looked the material up already.
    if (ui->cmdKoppla_0->isEnabled())
        ui->cmdKoppla_0->click();
}

void frmURelations::cmdKoppla_Click(int index)
{
    // Index 0 saves and index 1 deletes. The parts are checked in the order of choosing, and the
    // first one missing gives a warning and gets the focus; only saving needs a grade.
    const auto chemical = chosenChemical();
    if (!chemical) {
        MsgWarning(key("R0087"));
        ui->lstReagex->setFocus();
        return;
    }
    const auto conc = chosenConc();
    if (!conc) {
        MsgWarning(key("R0088"));
        ui->cboConc->setFocus();
        return;
    }
    const auto temp = chosenTemp();
    if (!temp) {
        MsgWarning(key("R0089"));
        ui->cboTemp->setFocus();
        return;
    }
    const int tab = ui->SSTab1->currentIndex();
    const MaterialGroupInfo& g = groupOfTab(tab);
    const QTreeWidgetItem* item = chosenMaterial(tab);
    if (!item) {
        MsgWarning(key(g.missingKey));
        m_lists[tab]->setFocus();
        return;
    }
    if (index == 0 && ui->cboVarde->currentIndex() < 0) {
        platform().beep();
        MsgWarning(key("R0094"));
        ui->cboVarde->setFocus();
        return;
    }

    // Built from the present selections, not from those of the last look-up.
    const GradeKey row{*chemical, *conc, *temp, RowKeyId(ListView::itemKey(item))};
    try {
        if (index == 0) {
            // The table tells whether the row is there, not the markers: a
            // change of choice hides them. A delivered row that the grade
            // replaced shows its marker beside the own one.
            const std::optional<bool> wasOwn = StoreGrade(g.group, row, ui->cboVarde->currentText().left(1));
            ui->txtEgen->show();
            // An optional without a value is not equal to false, so a new row or an own one leaves
            // txtKopplad as it is.
            if (wasOwn == false)
                ui->txtKopplad->show();
        } else {
            // The markers of the last look-up tell whether the row exists.
            if (shown(ui->txtEgen) || shown(ui->txtKopplad))
                DeleteGrade(g.group, row);
            ui->txtEgen->hide();
            ui->txtKopplad->hide();
        }
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("cmdKoppla_Click"), kForm);
    }
}

void frmURelations::placeLists()
{
    // The lists' designed place within the tab control, whatever height
    // the style gives the row of tabs.
    const QRect target = TwipsRect(240, 420, 5295, 1815);
    // The lists are children of the pages, so the target must be turned into page coordinates. The
    // current page serves for all, as the pages share one place.
    const QPoint pageOrigin = ui->SSTab1->currentWidget()->mapTo(ui->SSTab1, QPoint(0, 0));
    // At 15 twips per pixel the target starts at (16, 28). With the page at (2, 24) the lists go
    // to (14, 4); with the page at y = 32 the result would be -4 and is held at 0.
    const QPoint topLeft(std::max(0, target.left() - pageOrigin.x()), std::max(0, target.top() - pageOrigin.y()));
    for (ListView* list : m_lists)
        list->move(topLeft);
}

void frmURelations::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done at the first showing, when the tab control has its layout and the page position can be
    // measured; later showings keep the place.
    if (!m_placed) {
        m_placed = true;
        placeLists();
    }
}

bool frmURelations::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse events of a list arrive at its viewport, hence the comparison with that. The event is
    // passed on, so the list still handles the release itself.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int tab = 0; tab < 4; ++tab)
            if (watched == m_lists[tab]->viewport())
                lvw_Click(tab);
    }
    return QDialog::eventFilter(watched, event);
}
