#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
struct TVelorXMLImpParams;

/// The import form's summary page: the document, database, login and log names and the options and results memo.
class ImportSummaryPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImportSummaryPage(QWidget *parent = nullptr);

    /// The names of `params` and the option lines.
    void Show(const TVelorXMLImpParams &params, const QStringList &optionLines);
    /// Appends `lines` and scrolls to the end.
    void Append(const QStringList &lines);
    QStringList Lines() const;
    QFont MemoFont() const;

private:
    QLabel *m_xml = nullptr;
    QLabel *m_database = nullptr;
    QLabel *m_login = nullptr;
    QLabel *m_log = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};
