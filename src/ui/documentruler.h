#pragma once

#include <QWidget>

class QTextEdit;

/// The editor's ruler in inches: the current paragraph's indents and tab stops over the text.
class DocumentRuler : public QWidget
{
    Q_OBJECT

public:
    explicit DocumentRuler(QTextEdit *editor, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTextEdit *m_editor;
};
