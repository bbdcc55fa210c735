#pragma once

#include "features/profiles/client/newtravelerinfo.h"
#include "ui/tfmksbase.h"
#include "ui/tfrlistview.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TDMAppServerClient;
class TKSCache;
class TLoginSecurity;
class TdmProfileClient;
class TdmSelectProfileClient;
class TdmSelectTravelerClient;
class TfmTravelerSearch;

/// What the traveler search reads besides the profile. Nothing is owned.
struct TravelerSearchSources
{
    /// Makes the search and associated-profiles modules.
    TDMAppServerClient *manager = nullptr;
    /// The agency shows and searches the Associate ID (traveler ID).
    bool displayAssociateId = false;
    /// The user's default country and area codes.
    QString countryCode;
    QString areaCode;
    /// The own-profiles limit and the agents the login may see; null: none.
    const TLoginSecurity *login = nullptr;

    static TravelerSearchSources fromCache(TKSCache &cache);
};

/// What the search hands to the routine that creates or links a traveler.
struct TNewTravelerSearchInfo
{
    qint64 PassengerNo = -1;
    QString FirstName;
    QString MiddleName;
    QString LastName;
    /// The stored communication form "+C (A) N", or empty.
    QString PhoneNumber;
    QString Email;
    QString TravelerID;

    /// The names, phone and e-mail a new traveler starts with.
    NewTravelerInfo TravelerData() const { return {FirstName, MiddleName, LastName, PhoneNumber, Email}; }
};

/// The row chosen in the result list.
struct TTravelerSearchInfo
{
    qint64 PassengerNo = -1;
    QString FirstName;
    QString MiddleName;
    QString LastName;
};

/// The found travelers: Link chooses one, and a row shows the profiles it is linked to.
class TfrTravelerSearch : public TfrListView
{
    Q_OBJECT

public:
    explicit TfrTravelerSearch(TfmTravelerSearch *form, QWidget *parent);

    DataSet *GetDataSet() override;
    void AdjustColumns() override;
    void ItemSelected(int row, bool selected) override;
    void SetModifyEnabled(bool value) override;
    bool DoModifyRecord() override;
    void SetModifyCaption(bool readOnly) override;

    QAction *miAssociatedProfiles = nullptr;

private:
    TfmTravelerSearch *m_form;
};

/**
 * "Traveler Search" ("Contact Search" under vendor, service-provider, agent
 * and other profiles): finds travelers anywhere in the agency by name,
 * phone, e-mail or Associate ID, and ends by linking one (PassengerNo,
 * LinkTraveler), by asking for a new one prefilled from the criteria
 * (MakeNewTraveler, MakeNewTravelerInfo) or by Cancel. With
 * QueryWithCommDataSet the phones and e-mails are the traveler's own
 * communications instead of the edits (the traveler window's duplicate
 * check).
 */
class TfmTravelerSearch : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmTravelerSearch(const TravelerSearchSources &sources, QWidget *parent = nullptr);
    ~TfmTravelerSearch() override;

    void SetProfileType(const QString &type);
    QString ProfileType() const { return m_profileType; }
    /// The profile's module: its travelers are refused as links, its traveler communications are the own ones.
    void SetProfileData(TdmProfileClient *module);
    TdmProfileClient *ProfileData() const { return m_profileData; }
    void SetQueryWithCommDataSet(bool on) { m_queryWithCommDataSet = on; }
    bool QueryWithCommDataSet() const { return m_queryWithCommDataSet; }
    /// The traveler's own communications as (type, value) pairs, instead of the profile module's rows.
    void SetOwnCommunications(const QList<QPair<int, QString>> &communications);

    bool SearchParametersAreValid(QStringList &errors) const;
    bool SimilarTravelersExist();
    void SearchClick();
    void LinkClick();
    void AssociatedProfilesClick();

    TNewTravelerSearchInfo MakeNewTravelerInfo() const;
    std::optional<TTravelerSearchInfo> MakeCurrentTravelerInfo() const;
    bool MakeNewTraveler() const { return m_makeNewTraveler; }
    qint64 PassengerNo() const { return m_passengerNo; }
    bool LinkTraveler() const { return m_linkTraveler; }

    TdmSelectTravelerClient &dmSelectTraveler();
    const TravelerSearchSources &Sources() const { return m_sources; }
    /// "Traveler" or "Contact", the translated word of the profile type.
    QString RecordWord() const;
    bool HasSelectedRow() const;

    QWidget *pnlMainTop = nullptr;
    QWidget *pnlMainTopAssoc = nullptr;
    QWidget *pnlMain = nullptr;
    QLineEdit *edtFirstName = nullptr;
    QLineEdit *edtMiddleName = nullptr;
    QLineEdit *edtLastName = nullptr;
    QLineEdit *edtCC = nullptr;
    QLineEdit *edtAC = nullptr;
    QLineEdit *edtNumber = nullptr;
    QLineEdit *edtEmail = nullptr;
    QLineEdit *edtTravelerID = nullptr;
    QLabel *lblTravelerID = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnLink = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnAssociatedProfiles = nullptr;
    TfrTravelerSearch *frTravelerSearch = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class TfrTravelerSearch;
    void runSearch();
    void selectionChanged(bool selected);
    QList<QPair<int, QString>> ownCommunications() const;

    TravelerSearchSources m_sources;
    std::unique_ptr<TdmSelectTravelerClient> m_search;
    TdmProfileClient *m_profileData = nullptr;
    QString m_profileType;
    bool m_queryWithCommDataSet = false;
    std::optional<QList<QPair<int, QString>>> m_ownCommunications;
    bool m_makeNewTraveler = false;
    qint64 m_passengerNo = -1;
    bool m_linkTraveler = false;
};

/// The profiles a traveler is linked to, in name order; an agent's profile the login may not see shows "****".
class TfrAssociatedProfiles : public TfrListView
{
    Q_OBJECT

public:
    TfrAssociatedProfiles(const TravelerSearchSources &sources, QWidget *parent);
    ~TfrAssociatedProfiles() override;

    void RefreshAssociatedProfiles(qint64 TravelerNo);
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;

private:
    bool canViewRow() const;

    TravelerSearchSources m_sources;
    std::unique_ptr<TdmSelectProfileClient> m_profiles;
    qint64 m_travelerNo = -1;
};

/// "Traveler/Contact Associated Profiles": one traveler's profiles and a Close button.
class TfmTravelerProfiles : public TfmKSBase
{
    Q_OBJECT

public:
    TfmTravelerProfiles(const TravelerSearchSources &sources, QWidget *parent);

    QWidget *pnlMain = nullptr;
    TfrAssociatedProfiles *frAssociatedProfiles = nullptr;
    QPushButton *btnClose = nullptr;
};

/// Makes the traveler search the one the profile quick entry, the traveler window and the Travelers tab ask.
void RegisterTravelerSearch(TKSCache &cache);
void RegisterTravelerSearch(std::function<TravelerSearchSources()> sources);
void UnregisterTravelerSearch();
bool TravelerSearchIsRegistered();
/// What the registered search reads; empty sources when none is registered.
TravelerSearchSources RegisteredTravelerSearchSources();

/**
 * The search of a profile window's Travelers tab, modal over `owner`, for
 * the profile in `profile` of type `profileType`: true when a found traveler
 * was chosen (`passengerNo`) or a new one asked for (`passengerNo` -1 and
 * `newTraveler` from the criteria); false on Cancel or without a registered
 * search.
 */
bool SearchTravelerForProfile(QWidget *owner, TdmProfileClient *profile, const QString &profileType,
                              qint64 &passengerNo, std::optional<NewTravelerInfo> &newTraveler);
