#pragma once

#include "features/query/ui/profilerecordqueryl2.h"
#include "features/rescards/ui/tfrproffilterrescard.h"

#include <optional>

#include <QPointer>

class TLoginSecurity;
class TfrProfFilterResCard;

/**
 * The level-2 res card query dialog: the res card's own criteria (Res Card
 * tab) and those of its profile (Profile tab). It also turns the two
 * level-1 choices into level-2 criteria. A login kept to its own res cards
 * without a list of agents sees the agent fixed to its own.
 */
class TfmResCardQueryL2 : public ProfileRecordQueryL2
{
    Q_OBJECT

public:
    /// `resCardSources`: the lists of the Res Card tab; without them the frame reads the application cache.
    explicit TfmResCardQueryL2(QWidget *parent = nullptr, const TLoginSecurity *login = nullptr,
                               const ResCardFilterSources *resCardSources = nullptr);
    ~TfmResCardQueryL2() override;

    QWidget *tabResCards = nullptr;

    /// Made on first read.
    TfrProfFilterResCard *frProfFilterResCard1();

    void ReadControlsFromDataset(DataSet &controls) override;
    void DecodeLevel1Query(const QString &fieldName1, const QString &fieldValue1, const QString &fieldName2,
                           const QString &fieldValue2) override;
    /// Sets the criteria of one level-1 choice.
    void DecodeLevel1Field(const QString &fieldName, const QString &value);

protected:
    void InitControls() override;
    void ProcessMyLogin() override;
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    void ShowActiveTab(QWidget *tabSheet) override;
    void FillCommentsFrameOrder(QStringList &order) override;
    void GetAllRecordsComment(QString &text) override;

private:
    std::optional<ResCardFilterSources> m_resCardSources;
    QPointer<TfrProfFilterResCard> m_resCardFrame;
};

/// The res card manager's filter buffer for `login` (unrestricted without one).
std::unique_ptr<TManagerQueryBuffer> NewRescardManagerQueryBuffer(const TLoginSecurity *login);
