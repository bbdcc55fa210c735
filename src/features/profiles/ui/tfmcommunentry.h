#pragma once

#include "ui/tfmrecordbase.h"
#include "util/emailaddresslist.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKSCache;
class TKSGlobalSettings;
class THyperControler;
class THyperLabel;
class TParentRecordInfo;
class TPassengerInfo;
class TdmProfileClient;

/// What the communication dialog reads from the settings: the user's codes and descriptions, else the agency's.
struct CommunEntrySources
{
    QString countryCode;
    QString areaCode;
    QString phoneDesc;
    QString faxDesc;
    QString emailDesc;
    QString webDesc;
    QString socialMediaDesc;
    /// The communication descriptions (lookup category 5) with that category's length and free-text setting.
    QStringList descriptions;
    int descriptionMaxLength = 0;
    bool descriptionFreeText = true;
    /// The agency's marketing-permission settings; null: the box is offered unticked.
    const TKSGlobalSettings *agency = nullptr;
    /// Opens the lookup editor from the description caption; none: the caption does nothing.
    THyperControler *listController = nullptr;
    /// The descriptions again after the lookup editor; empty: the list stays.
    std::function<QStringList()> reloadDescriptions;

    static CommunEntrySources fromCache(TKSCache &cache);
};

/**
 * The dialog that adds or edits one phone, FAX, e-mail, web site or social
 * media entry of a profile or of one of its travelers, and moves an entry
 * between them. It writes the row itself (WriteCommRow) into the list of the
 * owner chosen, keeping one primary entry per type and owner. In phone-only
 * mode it asks for a phone number alone (GetPhoneNumber after OK).
 */
class TfmCommunEntry : public TfmRecordBase
{
    Q_OBJECT

public:
    /// The types in list order; the stored codes are COMMTYPE_LINKNO and SOCMEDSUBTYPE_LINKNO.
    enum CommType { ctPhone, ctFAX, ctEmail, ctWebSite, ctFacebook, ctTwitter, ctLinkedIn, ctGooglePlus };

    explicit TfmCommunEntry(QWidget *parent = nullptr);
    ~TfmCommunEntry() override;

    /// Where every new dialog reads its settings from (installed once the cache is up).
    static void SetSourcesProvider(std::function<CommunEntrySources()> provider);
    void SetSources(const CommunEntrySources &sources);

    /// COMMTYPE_LINKNO and SOCMEDSUBTYPE_LINKNO of a type position (2 for an unknown position).
    static int CommTypeLinkNo(int position);
    static int SocialMediaSubType(int position);
    /// The list position of stored codes.
    static int PositionOf(int commTypeLinkNo, int socialMediaSubType);

    QWidget *Panel2 = nullptr;
    QLabel *lbPassengerName = nullptr;
    QComboBox *cbTraveler = nullptr;
    QComboBox *cbType = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *edCC = nullptr;
    QLineEdit *edAC = nullptr;
    QLineEdit *edNumber = nullptr;
    QLabel *lbProfComEntry = nullptr;
    QLineEdit *edEntry = nullptr;
    THyperLabel *hlDescription = nullptr;
    QComboBox *cbDescription = nullptr;
    QCheckBox *chPrimary = nullptr;
    QCheckBox *chAllowMarket = nullptr;
    QCheckBox *chInvalid = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    TParentRecordInfo *ParentInfo() const { return m_parentInfo; }
    void SetParentInfo(TParentRecordInfo *value);
    TdmProfileClient *ProfileDM() const { return m_profileDM; }
    void SetProfileDM(TdmProfileClient *value);
    /// Raises "Cannot get CommNo for new record" for a new record.
    qint64 CommNo() const;
    /// An existing communication: also clears IsNew.
    void SetCommNo(qint64 value);
    bool PhoneOnlyMode() const { return m_phoneOnlyMode; }
    void SetPhoneOnlyMode(bool value);
    bool ShowTravelerInfo() const;
    void SetShowTravelerInfo(bool value);
    bool WasPrimary() const { return m_wasPrimary; }

    /// The formatted phone or FAX number; empty for other types and for nothing typed beyond the user's codes.
    QString GetPhoneNumber() const;
    /// Fills the three phone fields from a stored number.
    void SetPhoneNumber(const QString &text);
    /// "Invalid entry." with the focus on what is missing; phone numbers are normalised when recognised.
    bool ValidateEntry();
    /// The communication list of the parent, positioned on CommNo; `recordFound` says whether the row is there.
    DataSet *GetDataSetAndScrollToRecord(bool &recordFound);
    /// The blank item (the profile) or the traveler `passNo`.
    void SelectTraveler(qint64 passNo);
    /// The traveler chosen in the owner box; -1 for the profile.
    qint64 ChosenTravelerNo() const;

    void btnOkClick();
    /// Questions an e-mail in an invalid format once it was typed into.
    void EmailExit();

    bool FormCloseQuery() override;

protected:
    void ClearForm() override;
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;
    bool CanSaveRecord() override { return !m_phoneOnlyMode; }
    void AppendRecord() override {}
    void EditRecord() override {}
    void PostRecord() override {}
    void CancelRecord() override {}
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void LoadTravelerList();
    void UpdateForType();
    void UpdatePrimaryCaption();
    void SetDefaultPrimary();
    void ApplyPhoneOnlyMode();
    void loadDescriptions();
    void selectDescription(const QString &text);
    int currentType() const;
    bool isPhoneType() const;
    bool ownerHasPrimary(int commType);
    QString ownerDisplayText() const;
    QString profileType() const;
    /// Writes the form into the current row (edited) or a new row of `dataSet` and posts it.
    void WriteCommRow(qint64 profileNo, DataSet &dataSet, int extraSortNo, bool isNew);

    CommunEntrySources m_sources;
    TParentRecordInfo *m_parentInfo = nullptr;
    TdmProfileClient *m_profileDM = nullptr;
    std::vector<std::unique_ptr<TPassengerInfo>> m_ownInfos;
    std::map<qint64, TPassengerInfo *> m_travelers;
    qint64 m_commNo = -1;
    bool m_emailChanged = false;
    qint64 m_passNo = -1;
    bool m_phoneOnlyMode = false;
    bool m_wasPrimary = false;
};

/**
 * Adds (`isNew`) or edits communication `commNo` of the record `parentInfo`
 * names, in the profile `profileDM`, through the dialog; `dataSet` is the list
 * the opener shows. True when the dialog saved.
 */
bool EditCommunication(QWidget *owner, bool isNew, qint64 commNo, bool readOnly, TParentRecordInfo *parentInfo,
                       TdmProfileClient *profileDM, DataSet *dataSet);
