#pragma once

#include "ui/tfmksbase.h"

#include <QList>
#include <QPair>

#include <memory>

class DataSet;
class LookupList;
class QPushButton;
class QTableView;
class TDMAppServerClient;
class TdmLumrPubClient;

/// What the partner publications list reads: supplied by the settings feature's registration.
struct LumrCustPubSources
{
    /// The connection the list's own client module works on.
    TDMAppServerClient *connection = nullptr;
    /// The branches the login may use, with their numbers; not owned.
    const LookupList *branches = nullptr;
    /// The agent profiles with their numbers, in the order of their upper-case names.
    QList<QPair<QString, qint64>> agents;
    /// The edition's caption, put in front of the window's title.
    QString editionCaption;
    /// A synchronised copy of the database: the rows are shown, not changed.
    bool syncCopy = false;
};

/**
 * The partner publications list: the agency's imprints per branch, agent
 * and publication, added, changed, deleted, copied and pasted in the
 * "Customize Publication" dialog and kept in the window's own client module
 * (not cached) until the window closes.
 *
 * Closing saves whatever was changed, however the window is closed (OK,
 * Escape or the close box), before it goes. A save that fails shows "Error
 * Saving changes.  Reason: " and the server's reason and keeps the window
 * open with every row as the user left it.
 */
class TfmLumrCustPubList : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmLumrCustPubList(LumrCustPubSources sources, QWidget *parent = nullptr);
    ~TfmLumrCustPubList() override;

    /// Reads the agency's rows; what it raises reaches the caller (the window is not shown then).
    void Load();

    DataSet &Rows();
    bool ChangesMade() const { return m_changesMade; }
    const QString &RecBuf() const { return m_recBuf; }
    /// The text the list shows for a branch, an agent (null: "Default") and a publication number.
    QString BranchText(qint64 branchNo) const;
    QString AgentText(const QVariant &agentNo) const;

    /// OK: the changes saved; a failure keeps the window open.
    bool Validate() override;
    /// Escape and the close box: the changes saved as at OK.
    bool FormCloseQuery() override;

    QTableView *gLumrPub = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnPaste = nullptr;
    QPushButton *btnOK = nullptr;

private:
    void buildLayout();
    void setUpColumns(DataSet &rows);
    void openEntry(bool isNew, const QString &buffer);
    void addRow();
    void modifyRow();
    void deleteRow();
    void copyRow();
    bool hasCurrentRow();
    /// Applies the changes when there are any; false (with the message shown) when the save failed.
    bool saveChanges();

    LumrCustPubSources m_sources;
    std::unique_ptr<TdmLumrPubClient> m_publications;
    /// "Default" (0) and the agents.
    QList<QPair<QString, qint64>> m_agents;
    QString m_recBuf;
    bool m_changesMade = false;
};
