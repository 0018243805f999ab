#pragma once

#include <QWidget>

class QTextEdit;

// Shows and edits a chemical formula: plain text, or rich text (RTF) with
// subscripts and superscripts. While editable, Ctrl+Down toggles subscript
// and Ctrl+Up superscript, on the selection or for the text typed next.
class FormulaControl : public QWidget {
    Q_OBJECT
public:
    explicit FormulaControl(QWidget* parent = nullptr);

    // The formula as plain text. Setting it drops the formatting.
    QString plainText() const;
    void setPlainText(const QString& text);

    // The formula as RTF; empty for an empty formula. Setting an empty text
    // shows the plain text alone, and text that is not RTF shows as plain text.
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
    bool m_loading = false; // set while the program, not the user, changes the text
};
