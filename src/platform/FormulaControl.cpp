/*
 * Wraps a text edit that fills the widget. The text, the read-only state and the font live in that
 * edit alone, so there is no second copy to keep in step.
 */
#include "FormulaControl.h"

#include <QTextEdit>
#include <QVBoxLayout>

// Placeholder until the RTF reader and writer are in place.
FormulaControl::FormulaControl(QWidget* parent) : QWidget(parent), m_edit(new QTextEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    // Without this the layout's default margins would leave a border around the edit.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
}

QString FormulaControl::plainText() const { return m_edit->toPlainText(); }
void FormulaControl::setPlainText(const QString& text) { m_edit->setPlainText(text); }
QString FormulaControl::rtfText() const { return {}; }
void FormulaControl::setRtfText(const QString&) {}
bool FormulaControl::isReadOnly() const { return m_edit->isReadOnly(); }
void FormulaControl::setReadOnly(bool readOnly) { m_edit->setReadOnly(readOnly); }
QString FormulaControl::fontName() const { return m_edit->font().family(); }
// The font is copied, changed and set back, so its size and other attributes survive a change of
// family.
void FormulaControl::setFontName(const QString& name) { QFont f = m_edit->font(); f.setFamily(name); m_edit->setFont(f); }
double FormulaControl::fontSize() const { return m_edit->font().pointSizeF(); }
void FormulaControl::setFontSize(double points) { QFont f = m_edit->font(); f.setPointSizeF(points); m_edit->setFont(f); }
