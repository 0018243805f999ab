#include "frmChemical.h"

#include "ui_frmChemical.h"

#include "data/Chemicals.h"
#include "data/RowLookups.h"
#include "lookup/ClipboardExport.h"
#include "lookup/ResistanceQueries.h"
#include "platform/TextTrim.h"
#include "platform/widgets/BusyPointer.h"
#include "platform/widgets/DialogFrame.h"
#include "platform/widgets/ListColumns.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "texts/Messages.h"
#include "texts/Texter.h"
#include "texts/widgets/ControlTexts.h"
#include "texts/widgets/LanguagePicture.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <vector>

namespace {

const QString kForm = QStringLiteral("frmChemical");

// The bound columns of txtFields(0) to txtFields(11) at design.
const char* const kDesignColumns[12] = {
    "ID",     "Formula", "NameSE",     "NameEN",     "NameGE",     "NoteSE",
    "NoteEN", "NoteGE",  "NickNameGE", "NickNameEN", "NickNameSE", "FormulaRTF",
};

// One row of the resistance list. Its five texts never change once it is
// made, so it keeps them itself rather than in the item's role table,
// which makes filling a long list markedly cheaper.
class ResistanceRow : public QTreeWidgetItem {
public:
    explicit ResistanceRow(std::array<QString, 5> cells) : m_cells(std::move(cells)) {}

    QVariant data(int column, int role) const override
    {
        if (column >= 0 && column < 5) {
            if (role == Qt::DisplayRole)
                return m_cells[column];
            if (role == Qt::TextAlignmentRole && column == 2)
                return int(Qt::AlignCenter);
        }
        return QTreeWidgetItem::data(column, role);
    }

    const QString& cell(int column) const { return m_cells[column]; }

private:
    std::array<QString, 5> m_cells;
};

// Where the columns of a group query's result are, found once per result.
struct GroupColumns {
    explicit GroupColumns(const RecordSet& rs)
        : name(rs.indexOf(QStringLiteral("Name"))), theValue(rs.indexOf(QStringLiteral("TheValue"))),
          description(rs.indexOf(QStringLiteral("Description"))), relEgen(rs.indexOf(QStringLiteral("RelEgen"))),
          egen(rs.indexOf(QStringLiteral("Egen"))), concId(rs.indexOf(QStringLiteral("ConcID"))),
          tempId(rs.indexOf(QStringLiteral("TempID")))
    {
    }

    const int name, theValue, description, relEgen, egen, concId, tempId;
};

frmChemicalState& state()
{
    return WindowState<frmChemicalState>();
}

} // namespace

frmChemical::frmChemical(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmChemical>())
{
    ui->setupUi(this);
    ScaleFormToScreen(ui->centralwidget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(ui->menubar);
    layout->addWidget(ui->centralwidget);
    resize(TwipsToPixelsX(9720), TwipsToPixelsY(7500) + ui->menubar->sizeHint().height());
    addAction(ui->mnuClip);

    SetLogoPictures(ui->imgBild_0, ui->imgBild_1);

    QLineEdit* const fields[12] = {ui->txtFields_0, ui->txtFields_1, ui->txtFields_2,  ui->txtFields_3,
                                   ui->txtFields_4, ui->txtFields_5, ui->txtFields_6,  ui->txtFields_7,
                                   ui->txtFields_8, ui->txtFields_9, ui->txtFields_10, ui->txtFields_11};
    for (int i = 0; i < 12; ++i) {
        m_fields[i] = fields[i];
        m_columns[i] = QLatin1String(kDesignColumns[i]);
        connect(fields[i], &QLineEdit::textChanged, this, [this, i] { txtFields_Change(i); });
    }

    FocusedButtonTakesEnter(this);
    // Key preview: the window sees every key before the focused control.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(ui->cboConc, &QComboBox::currentIndexChanged, this, [this] { Visa(); });
    connect(ui->cboTemp, &QComboBox::currentIndexChanged, this, [this] { Visa(); });
    for (QCheckBox* box : {ui->chkMaterial_0, ui->chkMaterial_1, ui->chkMaterial_2, ui->chkMaterial_3, ui->chkVarde_0,
                           ui->chkVarde_1, ui->chkVarde_2, ui->chkVarde_3})
        connect(box, &QCheckBox::clicked, this, [this] { Visa(); });
    connect(ui->chkFilter, &QPushButton::clicked, this, [this] { chkFilter_Click(); });
    connect(ui->cmdStang, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->lvwMaterial, &ListView::columnClick, this, [this](int column) { ColumnSort(column); });
    const QRadioButton* options[3] = {ui->opt1Sprak_0, ui->opt1Sprak_1, ui->opt1Sprak_2};
    for (int i = 0; i < 3; ++i)
        connect(options[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt1Sprak_Click(i);
        });
    connect(ui->mnuClip, &QAction::triggered, this, [this] { mnuClip_Click(); });

    Form_Load();
}

frmChemical::~frmChemical()
{
    Form_Unload();
}

void frmChemical::setNyckel(int id)
{
    state().Nyckel = id;
}

int frmChemical::nyckel()
{
    return state().Nyckel;
}

QLineEdit* frmChemical::field(int index) const
{
    return m_fields[index];
}

void frmChemical::Form_Load()
{
    BusyPointer busy;
    m_showAllMaterials = false;
    m_activatedOnce = false;

    SetTextOfForm(this);

    ShowPictureOfLanguage(ui->imgBild_0, ui->imgBild_1);

    // Each selects its first entry; the rebuild that fires ends at once,
    // as no row is shown yet.
    FyllKonc(ui->cboConc, state().Nyckel);
    FyllTemp(ui->cboTemp, state().Nyckel);

    ui->oFormula1->setPlainText(QString());
    ui->oFormula1->setFontName(QStringLiteral("Arial"));
    ui->oFormula1->setFontSize(10);
    ui->oFormula1->setReadOnly(true);

    bool found = false;
    try {
        if (const auto row = readChemical(state().Nyckel)) {
            showChemical(*row);
            found = true;
        }
    } catch (const AppError& e) {
        busy.restore();
        FormError(e, QStringLiteral("Form_Load"), kForm);
    }

    ui->lvwMaterial->setHeaderImages(imgList());
    loadingColumns();

    if (state().Nyckel > -1 && found)
        Visa();

    TakeOwnerIcon(this);
}

void frmChemical::loadingColumns()
{
    ListView* list = ui->lvwMaterial;
    list->clearColumns();
    const int width = PixelsToTwipsX(list->width());
    list->addColumn(TextTillAndra(QStringLiteral("R0017")), 620);
    list->addColumn(TextTillAndra(QStringLiteral("R0018")), 1200);
    list->addColumn(TextTillAndra(QStringLiteral("R0019")), width - 620 - 1200 - 120);
    FitHeaderIcons(list, {0, 1}, 2);
    SetHeaderIcon(list, 1, 0, 0);
    SetHeaderIcon(list, 0, 0, 1);
}

std::optional<QMap<QString, QVariant>> frmChemical::readChemical(qint64 id)
{
    const auto stored = ReadChemical(id);
    if (!stored)
        return std::nullopt;
    // The bound boxes find their columns whatever the letter case.
    QMap<QString, QVariant> row;
    for (auto it = stored->cbegin(); it != stored->cend(); ++it)
        row.insert(it.key().toLower(), it.value());
    return row;
}

// What a bound box shows of the row; each box that changes runs its
// change handler, in box order, so the ID is there before the formula.
void frmChemical::showChemical(const QMap<QString, QVariant>& row)
{
    for (int i = 0; i < 12; ++i)
        field(i)->setText(row.value(m_columns[i].toLower()).toString());
}

void frmChemical::txtFields_Change(int index)
{
    if (index == 1) {
        ui->oFormula1->setPlainText(field(1)->text());
        if (!field(0)->text().isEmpty())
            updateOwnMarker();
    } else if (index == 11) {
        ui->oFormula1->setFontName(QStringLiteral("Arial"));
        ui->oFormula1->setRtfText(field(11)->text());
    }
}

void frmChemical::updateOwnMarker()
{
    ui->lblAndrad->setVisible(GetEgen(field(0)->text().toInt(), -1, QString()));
}

ResistanceFilter frmChemical::filter() const
{
    ResistanceFilter f;
    f.chemicalId = field(0)->text();
    f.concIndex = ui->cboConc->currentIndex();
    f.concId = ui->cboConc->currentData().toLongLong();
    f.tempIndex = ui->cboTemp->currentIndex();
    f.tempId = ui->cboTemp->currentData().toLongLong();
    f.showAllMaterials = m_showAllMaterials;
    return f;
}

GradeFlags frmChemical::gradeFlags() const
{
    GradeFlags g;
    g.plus = ui->chkVarde_0->isChecked();
    g.minus = ui->chkVarde_1->isChecked();
    g.zero = ui->chkVarde_2->isChecked();
    g.blank = ui->chkVarde_3->isChecked();
    return g;
}

void frmChemical::Visa()
{
    if (field(0)->text().isEmpty())
        return;
    if (ui->cboConc->currentIndex() < 0) {
        MsgWarning(TextTillAndra(QStringLiteral("R0013")));
        ui->cboConc->setFocus();
        return;
    }
    if (ui->cboTemp->currentIndex() < 0) {
        MsgWarning(TextTillAndra(QStringLiteral("R0014")));
        ui->cboTemp->setFocus();
        return;
    }

    BusyPointer busy;
    ListView* list = ui->lvwMaterial;
    QList<QTreeWidgetItem*> items;
    try {
        list->clearItems();
        ui->lblResultat->setText(QString());
        resultColumns();
        updateOwnMarker();
        QSet<QString> materials;
        addGroupRows(items, materials);
        enterSorted(items);
        // Whole material names, where the window has room for them.
        FitColumnToTexts(list, 3, materials, 4);
        showCounts();
    } catch (const AppError& e) {
        if (!items.isEmpty()) {
            list->setSorted(false);
            list->addItems(items);
        }
        busy.restore();
        FormError(e, QStringLiteral("Visa"), kForm);
    }
}

void frmChemical::resultColumns()
{
    ListView* list = ui->lvwMaterial;
    list->clearColumns();
    list->addColumn(TextTillAndra(QStringLiteral("R0015")), 1800);
    list->addColumn(TextTillAndra(QStringLiteral("R0016")), 1200);
    list->addColumn(TextTillAndra(QStringLiteral("R0017")), 1000, Qt::AlignHCenter);
    list->addColumn(TextTillAndra(QStringLiteral("R0018")), 1200);
    list->addColumn(TextTillAndra(QStringLiteral("R0019")), PixelsToTwipsX(list->width()) - 5200 - 360);
    FitHeaderIcons(list, {0, 1, 2, 3}, 4);
}

// One row per grade of every checked group that passes the filters.
void frmChemical::addGroupRows(QList<QTreeWidgetItem*>& items, QSet<QString>& materials)
{
    const ResistanceFilter f = filter();
    const GradeFlags grades = gradeFlags();
    const QString ownText = TextTillAndra(QStringLiteral("R0020"));

    // The steps' texts cannot change during a rebuild, so each ID is
    // looked up once, not once per row.
    QHash<qint64, QString> concTexts;
    QHash<qint64, QString> tempTexts;
    auto concText = [&](qint64 id) {
        auto it = concTexts.constFind(id);
        return it != concTexts.constEnd() ? *it : *concTexts.insert(id, GetConc(id));
    };
    auto tempText = [&](qint64 id) {
        auto it = tempTexts.constFind(id);
        if (it != tempTexts.constEnd())
            return *it;
        QString text = GetTemp(id);
        if (text.size() == 2)
            text.prepend(QLatin1Char(' '));
        return *tempTexts.insert(id, text);
    };

    using Query = std::unique_ptr<RecordSet> (*)(const ResistanceFilter&, const GradeFlags&);
    const std::pair<QCheckBox*, Query> groups[] = {
        {ui->chkMaterial_0, &GetMetallRs},
        {ui->chkMaterial_1, &GetPlastRs},
        {ui->chkMaterial_2, &GetTightRs},
        {ui->chkMaterial_3, &GetMiscRs},
    };
    for (const auto& [box, query] : groups) {
        if (!box->isChecked())
            continue;
        std::unique_ptr<RecordSet> rs = query(f, grades);
        if (!rs)
            continue;
        const GroupColumns c(*rs);
        while (!rs->eof()) {
            const qint64 concId = rs->int64(c.concId);
            const qint64 tempId = rs->int64(c.tempId);
            const bool own = rs->int64(c.relEgen) != 0 || rs->int64(c.egen) != 0;
            const QString description = rs->text(c.description);
            const QString name = rs->text(c.name);
            materials.insert(name);
            items.append(new ResistanceRow({
                concText(concId),
                tempText(tempId),
                TrimBlanks(rs->text(c.theValue)),
                name,
                own ? description + QStringLiteral(" (") + ownText + QLatin1Char(')') : description,
            }));
            rs->moveNext();
        }
        rs->close();
    }
}

// The two column sorts below, by temperature and then by concentration,
// run on the still empty list for their state and header marks. The rows
// get the order those two stable sorts give in one stable pass: by
// concentration, then by temperature.
void frmChemical::enterSorted(QList<QTreeWidgetItem*>& items)
{
    // A view has few distinct step texts: each is placed in the list's
    // order once, and the rows are sorted by those places.
    auto placesOf = [&items](int column) {
        QStringList texts;
        QSet<QString> seen;
        for (const QTreeWidgetItem* item : items) {
            const QString& text = static_cast<const ResistanceRow*>(item)->cell(column);
            if (!seen.contains(text)) {
                seen.insert(text);
                texts << text;
            }
        }
        std::stable_sort(texts.begin(), texts.end(),
                         [](const QString& a, const QString& b) { return ListView::compareTexts(a, b) < 0; });
        QHash<QString, int> places;
        for (int i = 0; i < texts.size(); ++i)
            places.insert(texts[i],
                          i > 0 && ListView::compareTexts(texts[i - 1], texts[i]) == 0 ? places.value(texts[i - 1])
                                                                                       : i);
        return places;
    };
    const QHash<QString, int> concPlaces = placesOf(0);
    const QHash<QString, int> tempPlaces = placesOf(1);
    struct Keyed {
        int conc, temp;
        QTreeWidgetItem* item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (QTreeWidgetItem* item : items) {
        const auto* row = static_cast<const ResistanceRow*>(item);
        keyed.push_back({concPlaces.value(row->cell(0)), tempPlaces.value(row->cell(1)), item});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.conc != b.conc ? a.conc < b.conc : a.temp < b.temp;
    });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = keyed[size_t(i)].item;
    state().SortDescending = true;
    ColumnSort(1);
    ColumnSort(0);
    // Already in the list's order: added past the list's own sorting.
    ui->lvwMaterial->addTopLevelItems(items);
    items.clear();
}

void frmChemical::showCounts()
{
    ListView* list = ui->lvwMaterial;
    if (list->itemCount() > 0) {
        list->setCurrentItem(list->item(0));
        ui->lblResultat->setText(QString::number(list->itemCount()) + QLatin1Char(' ')
                                 + TextTillAndra(QStringLiteral("R0021")));
    } else {
        ui->lblResultat->setText(TextTillAndra(QStringLiteral("R0022")));
    }

    const QString filterText =
        FilterPa() ? TextTillAndra(QStringLiteral("R0023")) : TextTillAndra(QStringLiteral("R0012"));
    ui->lblFilter->setText(QLatin1Char(' ') + filterText + QLatin1Char(' '));
    ui->lblFilter->setToolTip(TextTillAndra(QStringLiteral("R0025")));
}

void frmChemical::ColumnSort(int column)
{
    if (column == state().LastSortColumn)
        state().SortDescending = !state().SortDescending;
    else
        state().SortDescending = false;
    state().LastSortColumn = column;

    ui->lvwMaterial->sortBy(column, state().SortDescending);
    MarkSortColumn(ui->lvwMaterial, column, state().SortDescending);
}

void frmChemical::chkFilter_Click()
{
    if (m_showAllMaterials) {
        m_showAllMaterials = false;
        ui->chkFilter->setText(TextTillAndra(QStringLiteral("R0010")));
        ui->chkFilter->setToolTip(TextTillAndra(QStringLiteral("R0011")));
    } else {
        m_showAllMaterials = true;
        ui->chkFilter->setText(TextTillAndra(QStringLiteral("R0008")));
        ui->chkFilter->setToolTip(TextTillAndra(QStringLiteral("R0009")));
    }
    // Nothing hidden anywhere: the list would come out the same.
    if (TrimBlanks(ui->lblFilter->text()) != TextTillAndra(QStringLiteral("R0012")))
        Visa();
}

void frmChemical::opt1Sprak_Click(int index)
{
    static const char* const columns[3][3] = {
        {"NameEN", "NickNameEN", "NoteEN"},
        {"NameGE", "NickNameGE", "NoteGE"},
        {"NameSE", "NickNameSE", "NoteSE"},
    };
    if (index < 0 || index > 2)
        return;
    m_columns[2] = QLatin1String(columns[index][0]);
    m_columns[10] = QLatin1String(columns[index][1]);
    m_columns[5] = QLatin1String(columns[index][2]);

    const QString shownId = field(0)->text();
    if (shownId.isEmpty())
        return;
    try {
        BusyPointer busy;
        const auto row = readChemical(shownId.toLongLong());
        if (row) {
            showChemical(*row);
        } else {
            for (int i = 0; i < 12; ++i)
                field(i)->clear();
        }
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("opt1Språk_Click"), kForm);
    }
}

void frmChemical::showEvent(QShowEvent* event)
{
    // The view is opened from the keyboard as often as not: the focus
    // frames show from the start, not only after the first Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
    if (!m_activatedOnce) {
        m_activatedOnce = true;
        Form_Activate();
    }
}

void frmChemical::Form_Activate()
{
    ui->chkFilter->setToolTip(TextTillAndra(QStringLiteral("R0011")));
    QRadioButton* option = nullptr;
    int index = -1;
    if (IsSvenska()) {
        option = ui->opt1Sprak_2;
        index = 2;
    } else if (IsEnglish()) {
        option = ui->opt1Sprak_0;
        index = 0;
    }
    if (option) {
        // Selecting an option that is already selected still switches.
        if (option->isChecked())
            opt1Sprak_Click(index);
        else
            option->setChecked(true);
    }
    ui->cboConc->setFocus();
}

void frmChemical::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmChemical::Form_Resize()
{
    StretchToWindow(this, ui->lvwMaterial, 700, 120, 0);
}

namespace {

// The window's copy command is Ctrl+C alone, not every key the platform
// counts as copy (Ctrl+Insert, the Copy key).
bool isCopyCommand(const QKeyEvent* key)
{
    return key->key() == Qt::Key_C && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

bool frmChemical::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // An open menu or drop-down list is a window of its own and keeps its
    // keys: Esc there closes only the menu or the list.
    const auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Also where a text box or the list would copy on its own.
        if (isCopyCommand(key)) {
            key->accept();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (isCopyCommand(key)) {
        mnuClip_Click();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        // A closed step list has no use for Esc either, so wherever the
        // focus is, it reaches the cancel button.
        ui->cmdStang->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmChemical::keyPressEvent(QKeyEvent* event)
{
    // Esc is the key preview's; the dialog's own handling would close the
    // window a second way.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void frmChemical::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmChemical::Form_Unload()
{
    state().Nyckel = -1;
}

void frmChemical::mnuClip_Click()
{
    ClipboardView view;
    view.formula = ui->oFormula1->plainText();
    view.ownEntry = !ui->lblAndrad->isHidden();
    view.name = ui->txtFields_2->text();
    view.tradeNames = ui->txtFields_10->text();
    view.note = ui->txtFields_5->text();
    view.concentration = ui->cboConc->currentText();
    view.temperature = ui->cboTemp->currentText();
    const ListView* list = ui->lvwMaterial;
    for (int column = 0; column < list->columnCount(); ++column)
        view.headers << list->columnText(column);
    for (int i = 0; i < list->itemCount(); ++i) {
        const QTreeWidgetItem* item = list->item(i);
        QStringList cells;
        for (int column = 0; column < list->columnCount(); ++column)
            cells << item->text(column);
        view.rows << cells;
    }
    CopyViewToClipboard(view, QStringLiteral("mnuClip_Click"));
}
