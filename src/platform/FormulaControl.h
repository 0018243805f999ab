#pragma once

#include <QWidget>

class QTextEdit;

// Shows and edits a chemical formula: plain text, or rich text (RTF) with
// subscripts and superscripts. While editable, the keyboard toggles
// subscript and superscript.
class FormulaControl : public QWidget {
    Q_OBJECT
public:
    explicit FormulaControl(QWidget* parent = nullptr);

    // The formula as plain text (no formatting).
    QString plainText() const;
    void setPlainText(const QString& text);

    // The formula as RTF. Setting an empty text shows the plain text alone.
    QString rtfText() const;
    void setRtfText(const QString& rtf);

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    QString fontName() const;
    void setFontName(const QString& name);
    double fontSize() const;
    void setFontSize(double points);

Q_SIGNALS:
    void changed();

private:
    QTextEdit* m_edit;
};
