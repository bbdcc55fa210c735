#pragma once

#include "features/profiles/ui/tfrprofilelistview.h"

#include <functional>

class QButtonGroup;
class QPushButton;

/// What the card dialog is opened with from a profile's Cards tab.
struct ProfileCardRequest
{
    QWidget *owner = nullptr;
    bool isNew = false;
    qint64 ccNo = -1;
    bool readOnly = false;
    /// The profile the card belongs to.
    qint64 profileNo = -1;
    TdmProfileClient *profileData = nullptr;
    DataSet *cards = nullptr;
};
/// The card dialog; answers whether a card was saved.
using ProfileCardEditor = std::function<bool(const ProfileCardRequest &request)>;

/// The name of card type `type`; empty for a type the Cards tab does not list.
QString CardTypeName(qint64 type);

/// "Traveler" for leisure and corporate profiles, else "Contact".
QString TravelerContactDisplayText(const QString &profileType);

/// The Cards tab: the profile's and its travelers' cards by type, never a full card number.
class TfrProfCardsDSP : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfCardsDSP(QWidget *parent = nullptr);

    /// The program's card dialog; without one Add stays disabled and profile cards do not open.
    static void SetCardEditor(ProfileCardEditor editor);

    QButtonGroup *rgFilters = nullptr;

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void SetupColumns() override;
    void AdjustColumns() override;
    void GetFilterText(QString &text) override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool CanAdd() override;
    bool CanModify() override;
    bool CanDelete() override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
    /// Selects card `ccNo` and opens it (a card chosen elsewhere in the profile window).
    void GoToAndModifyCard(qint64 ccNo);

private:
    bool travelerCardAllowed();
    QString travelerWord() const;
};
