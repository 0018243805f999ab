#include "FormulaControl.h"

#include "OneLine.h"
#include "platform/Codepage.h"
#include "platform/Rtf.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtMath>

#include <memory>
#include <optional>

namespace {

// Word processors put RTF on the clipboard under these names.
const QStringList rtfMimeTypes = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

Rtf::Format formatOf(const QTextCharFormat& f)
{
    Rtf::Format out;
    out.bold = f.fontWeight() >= QFont::DemiBold;
    out.italic = f.fontItalic();
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out.script = Rtf::Script::Sub;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out.script = Rtf::Script::Super;
    return out;
}

// Only the formatting a formula keeps; font and size come from the control.
QTextCharFormat charFormatOf(const Rtf::Format& f)
{
    QTextCharFormat out;
    out.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    out.setFontItalic(f.italic);
    switch (f.script) {
    case Rtf::Script::Normal:
        out.setVerticalAlignment(QTextCharFormat::AlignNormal);
        break;
    case Rtf::Script::Sub:
        out.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    case Rtf::Script::Super:
        out.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    }
    return out;
}

Rtf::Runs runsOf(const QTextDocument* doc)
{
    Rtf::Runs runs;
    auto add = [&runs](const QString& text, const Rtf::Format& format) {
        if (runs.isEmpty() || runs.last().format != format)
            runs.append(Rtf::Run{QString(), format});
        runs.last().text += text;
    };
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            add(QStringLiteral("\n"), runs.isEmpty() ? Rtf::Format{} : runs.last().format);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter); // images and other objects
            if (!text.isEmpty())
                add(text, formatOf(fragment.charFormat()));
        }
    }
    return runs;
}

void insertRuns(QTextCursor& cursor, const Rtf::Runs& runs)
{
    for (const Rtf::Run& run : runs)
        cursor.insertText(run.text, charFormatOf(run.format));
}

// Not QTextEdit::setPlainText: that gives the new text the format at the
// cursor, so a formula ending in a subscript would turn all subscript.
void replaceContent(QTextDocument* doc, const Rtf::Runs& runs)
{
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    insertRuns(cursor, runs);
    doc->setUndoRedoEnabled(true);
}

// The editor inside the control: the script keys, and clipboard contents
// reduced to what a formula can hold.
class FormulaEdit : public QTextEdit {
public:
    explicit FormulaEdit(QWidget* parent) : QTextEdit(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    // One line with room for subscripts and superscripts, not the text
    // page QTextEdit asks for.
    QSize sizeHint() const override
    {
        const int line = qCeil(fontMetrics().lineSpacing() * 1.4);
        const int margins = 2 * (frameWidth() + qCeil(document()->documentMargin()));
        return {QTextEdit::sizeHint().width(), line + margins};
    }

    QSize minimumSizeHint() const override { return {QTextEdit::minimumSizeHint().width(), sizeHint().height()}; }

protected:
    bool event(QEvent* e) override
    {
        // Keep window shortcuts on the same keys from taking the script keys.
        if (e->type() == QEvent::ShortcutOverride && scriptKey(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return QTextEdit::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (const auto script = scriptKey(e)) {
            toggle(*script);
            e->accept();
            return;
        }
        // A formula is one line: Enter goes to the window, as in a text box.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->ignore();
            return;
        }
        QTextEdit::keyPressEvent(e);
    }

    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        for (const QString& type : rtfMimeTypes) {
            if (source->hasFormat(type))
                return true;
        }
        return QTextEdit::canInsertFromMimeData(source);
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        Rtf::Runs runs;
        bool found = false;
        for (const QString& type : rtfMimeTypes) {
            if (source->hasFormat(type)) {
                runs = Rtf::read(Cp1252::decode(source->data(type)));
                found = true;
                break;
            }
        }
        if (!found) {
            QTextDocument scratch;
            if (source->hasHtml())
                scratch.setHtml(source->html());
            else if (source->hasText())
                scratch.setPlainText(source->text());
            else
                return;
            runs = runsOf(&scratch);
        }
        // Pasted lines and tabs join into the one line as blanks.
        for (Rtf::Run& run : runs)
            run.text = OneLine(run.text);
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        insertRuns(cursor, runs);
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
    }

    QMimeData* createMimeDataFromSelection() const override
    {
        // QTextEdit's own mime data lists a fixed set of formats and would
        // hide an added one, so its contents are copied over.
        const std::unique_ptr<QMimeData> base(QTextEdit::createMimeDataFromSelection());
        auto* data = new QMimeData;
        for (const QString& type : base->formats())
            data->setData(type, base->data(type));
        QTextDocument scratch;
        QTextCursor(&scratch).insertFragment(textCursor().selection());
        const QString rtf = Rtf::write(runsOf(&scratch), font().family(), font().pointSizeF());
        if (!rtf.isEmpty())
            data->setData(rtfMimeTypes.first(), rtf.toLatin1()); // the writer emits ASCII only
        return data;
    }

private:
    std::optional<QTextCharFormat::VerticalAlignment> scriptKey(const QKeyEvent* e) const
    {
        if (isReadOnly() || (e->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return std::nullopt;
        if (e->key() == Qt::Key_Down)
            return QTextCharFormat::AlignSubScript;
        if (e->key() == Qt::Key_Up)
            return QTextCharFormat::AlignSuperScript;
        return std::nullopt;
    }

    // Off when all of the selection (or the typing format) already has it,
    // on otherwise, as word processors do.
    void toggle(QTextCharFormat::VerticalAlignment script)
    {
        const QTextCursor cursor = textCursor();
        bool all = true;
        if (cursor.hasSelection()) {
            QTextCursor probe(document());
            for (int pos = cursor.selectionStart() + 1; pos <= cursor.selectionEnd() && all; ++pos) {
                if (document()->characterAt(pos - 1) == QChar::ParagraphSeparator)
                    continue;
                probe.setPosition(pos);
                all = probe.charFormat().verticalAlignment() == script;
            }
        } else {
            all = currentCharFormat().verticalAlignment() == script;
        }
        QTextCharFormat format;
        format.setVerticalAlignment(all ? QTextCharFormat::AlignNormal : script);
        mergeCurrentCharFormat(format);
    }
};

} // namespace

FormulaControl::FormulaControl(QWidget* parent) : QWidget(parent), m_edit(new FormulaEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setTabChangesFocus(true);
    // A formula is one short line; scroll bars would only take its room.
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusProxy(m_edit);
    connect(m_edit, &QTextEdit::textChanged, this, [this] {
        if (!m_loading)
            Q_EMIT changed();
    });
}

QString FormulaControl::plainText() const
{
    return m_edit->toPlainText();
}

void FormulaControl::setPlainText(const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    m_loading = true;
    replaceContent(m_edit->document(), {Rtf::Run{lines, Rtf::Format{}}});
    m_loading = false;
}

QString FormulaControl::rtfText() const
{
    return Rtf::write(runsOf(m_edit->document()), fontName(), fontSize());
}

void FormulaControl::setRtfText(const QString& rtf)
{
    if (rtf.trimmed().isEmpty()) {
        setPlainText(plainText());
        return;
    }
    if (!Rtf::looksLikeRtf(rtf)) {
        setPlainText(rtf);
        return;
    }
    m_loading = true;
    replaceContent(m_edit->document(), Rtf::read(rtf));
    m_loading = false;
}

bool FormulaControl::isReadOnly() const
{
    return m_edit->isReadOnly();
}

void FormulaControl::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    // Read-only, it takes no keys and shows no cursor: no Tab stop, but a
    // click still focuses it to select and copy.
    m_edit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

QString FormulaControl::fontName() const
{
    return m_edit->font().family();
}

void FormulaControl::setFontName(const QString& name)
{
    QFont f = m_edit->font();
    f.setFamily(name);
    m_loading = true;
    m_edit->setFont(f);
    m_loading = false;
}

double FormulaControl::fontSize() const
{
    return m_edit->font().pointSizeF();
}

void FormulaControl::setFontSize(double points)
{
    QFont f = m_edit->font();
    f.setPointSizeF(points);
    m_loading = true;
    m_edit->setFont(f);
    m_loading = false;
}
