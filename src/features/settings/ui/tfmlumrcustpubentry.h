#pragma once

#include "ui/tfmksbase.h"

#include <QList>
#include <QPair>

class DataSet;
class LookupList;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TIBBranchComboBox;

/**
 * "Customize Publication": one branch/agent/publication imprint of the
 * partner publications list, written into the list's dataset (DataSet) at
 * OK. A new row (IsNew) chooses its branch, agent and publication; an
 * existing row shows them disabled and changes only its texts, agent type
 * and print flag. A new row may start from a copied row (RecBuf): everything
 * but the publication and the second phone is taken over.
 *
 * OK needs a branch, an agent and a publication ("Branch is Required", ...)
 * and refuses a new row whose combination the list holds already. OK is
 * disabled until the first change.
 */
class TfmLumrCustPubEntry : public TfmKSBase
{
    Q_OBJECT

public:
    /// The publications by number (1 to 7), as the list and the dialog name them.
    static QString PublicationName(qint64 number);
    /// The agent type shown for a stored code ("OW" "Owner", ...); empty for another code.
    static QString AgentTypeName(const QString &code);

    TfmLumrCustPubEntry(const LookupList *branches, QWidget *parent = nullptr);
    ~TfmLumrCustPubEntry() override;

    DataSet *GetDataSet() const { return m_dataSet; }
    void SetDataSet(DataSet *rows) { m_dataSet = rows; }
    /// The agent drop-down's items: "Default" (0) first, then each agent with its number.
    void SetAgents(const QList<QPair<QString, qint64>> &agents);
    const QString &RecBuf() const { return m_recBuf; }
    /// Fills the controls from a copied row (the list's copy buffer); an empty buffer fills nothing.
    void SetRecBuf(const QString &buffer);
    bool IsNew() const { return m_isNew; }
    /// Enables the key drop-downs for a new row; an existing row's controls are filled from the current row.
    void SetIsNew(bool isNew);

    /// The checks of OK, then the row written and posted; false keeps the dialog open.
    bool Validate() override;

    TIBBranchComboBox *cbBranch = nullptr;
    QComboBox *cbAgent = nullptr;
    QComboBox *cbPubList = nullptr;
    QLineEdit *edCoverTag = nullptr;
    QLineEdit *edAgencyName = nullptr;
    QLineEdit *edAddress1 = nullptr;
    QLineEdit *edAddress2 = nullptr;
    QLineEdit *edCityStateZip = nullptr;
    QLineEdit *edSignatureField = nullptr;
    QLineEdit *edConsultantName = nullptr;
    QLineEdit *edPhone1 = nullptr;
    QLineEdit *edPhone2 = nullptr;
    QLineEdit *edFAX = nullptr;
    QLineEdit *edWebAddr = nullptr;
    QLineEdit *edEmail = nullptr;
    QLineEdit *edStateID = nullptr;
    QLineEdit *edBusinessType = nullptr;
    QLineEdit *edDBAName = nullptr;
    QComboBox *cbAgentType = nullptr;
    QCheckBox *chPrint = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    struct TextColumn;
    static const QList<TextColumn> &textColumns();

    void buildLayout();
    void selectAgent(qint64 agentNo);
    void selectAgentType(const QString &code);
    void fillFromCurrentRow();
    /// True when the dataset holds a row of the chosen branch, agent and publication.
    bool combinationExists() const;
    void writeControls();
    qint64 chosenAgent() const;
    qint64 chosenPublication() const;

    DataSet *m_dataSet = nullptr;
    QString m_recBuf;
    bool m_isNew = false;
};
