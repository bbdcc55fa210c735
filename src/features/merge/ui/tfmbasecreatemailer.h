#pragma once

#include "features/merge/client/mailerwriter.h"
#include "ui/tfmksbase.h"

#include <QDateTime>
#include <QString>

#include <memory>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDMAppServerClient;
class THyperControler;
class THyperLabel;
class TKSCache;
class TTimeEdit;
class TVlDateEdit;
class TdmKSPLookupItemsClient;

/// What the mailer dialogs work with: the login's connection, its lookup lists and their editor, its name.
struct CreateMailerSources
{
    TDMAppServerClient *connection = nullptr;
    /// The subject (category 28) and mailer type (category 47) lists; none leaves the lists empty.
    TdmKSPLookupItemsClient *lookupItems = nullptr;
    /// Opens the list editor behind the two list captions; none leaves them plain captions.
    THyperControler *listController = nullptr;
    QString loginName;

    /// The logged-in user's connection, lists, list editor and name.
    static CreateMailerSources fromCache(TKSCache &cache);
};

/**
 * Describes one mailer that the caller then records once per client it sent
 * to: the mail date and time (local; stored in UTC), the subject and mailer
 * type from their lists, an identifier, a link to the details and remarks.
 * Callers fill the subject and the remarks, show it modally and on OK call
 * InsertMailerRec per recipient, refilling the remarks between calls when
 * they merge each recipient's text into them.
 */
class TfmBaseCreateMailer : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmBaseCreateMailer(CreateMailerSources sources, QWidget *parent = nullptr);
    ~TfmBaseCreateMailer() override;

    /**
     * Saves one mailer for the profile and res card (below 1: no link) with
     * the dialog's values. Raises "Error Saving Activity: <reason>" when the
     * server refuses it.
     */
    void InsertMailerRec(qint64 profNo, qint64 resNo);
    /// The mailer InsertMailerRec saves, from the dialog's values as they are now.
    MailerRecord Mailer(qint64 profNo, qint64 resNo);
    /// The mail date with the time of the mailer, in local time (midnight without a time).
    QDateTime MailMoment();
    /// Opens "Link to Details" with the desktop's handler; nothing when it is empty.
    void OpenLink();

    QWidget *pnlTop = nullptr;
    TVlDateEdit *dtpMailDate = nullptr;
    THyperLabel *hlSubject = nullptr;
    QComboBox *cbSubject = nullptr;
    TTimeEdit *teEventTime = nullptr;
    QLineEdit *edMailerID = nullptr;
    THyperLabel *hlMailerType = nullptr;
    QComboBox *cbMailerType = nullptr;
    QLineEdit *edLink = nullptr;
    QPushButton *btnGo = nullptr;
    QPlainTextEdit *mRemarks = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    /// The top panel's row, where the variants put their caption or record count.
    QHBoxLayout *topRow() const { return m_topRow; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Fills `box` with the items of lookup `category`, keeping its text.
    void loadList(QComboBox *box, qint64 category);
    THyperLabel *listCaption(const QString &caption, const char *name, qint64 category, QComboBox *box);

    CreateMailerSources m_sources;
    std::unique_ptr<MailerWriter> m_activity;
    QHBoxLayout *m_topRow = nullptr;
};
