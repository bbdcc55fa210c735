#pragma once

#include "ui/tfmrecordbase.h"

#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CardExpiryEdit;
class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class THyperControler;
class THyperLabel;
class TKSCache;
class TKSEnvironment;
class TLoginSecurity;
class TParentRecordInfo;
class TPassengerInfo;
class TdmProfileClient;

/// What the card dialog reads from the settings and the login. Nothing is owned.
struct CreditCardSources
{
    static constexpr int TypeCount = 7;
    /// Card codes and descriptions per type in box order, each code beside its description.
    std::array<QStringList, TypeCount> codes;
    std::array<QStringList, TypeCount> descriptions;
    /// The two lists again after the list editor; empty: they stay.
    std::function<void(CreditCardSources &)> reloadLists;
    /// The user-defined list editor the two captions open; null: plain captions.
    THyperControler *listController = nullptr;
    /// The login's restrictions; null: no restriction.
    const TLoginSecurity *login = nullptr;
    bool enableSecurityCode = false;
    /// Where "Do not prompt me again" is stored; null: the question stays.
    TKSEnvironment *environment = nullptr;

    static CreditCardSources fromCache(TKSCache &cache);
};

/**
 * The dialog that edits one card of a profile or of one of its travelers
 * (credit cards, frequent flyer, hotel, car and cruise programs, discount
 * and other cards) and moves a card between them. A stored credit card
 * number shows masked; the whole number comes from the server only on
 * request, by right, and every such view is logged there. The dialog writes
 * the row itself into the owner's card list; the number goes to the profile's
 * save whole, which stores it masked and enciphered.
 */
class TfmCreditCard : public TfmRecordBase
{
    Q_OBJECT

public:
    /// CARDTYPE_LINKNO of each type box position.
    static constexpr int CardTypeOfIndex[CreditCardSources::TypeCount] = {0, 1, 2, 3, 5, 4, 7};

    explicit TfmCreditCard(QWidget *parent = nullptr);
    ~TfmCreditCard() override;

    /// Where every new dialog reads its settings from (installed once the cache is up).
    static void SetSourcesProvider(std::function<CreditCardSources()> provider);
    void SetSources(const CreditCardSources &sources);

    /// The box position of a stored type; -1 for a type the box does not offer.
    static int IndexOfCardType(qint64 cardType);
    /// The stored type of a box position; -1 for no selection.
    static int CardTypeFromIndex(int index);

    TdmProfileClient *ProfileDM() const { return m_profileDM; }
    void SetProfileDM(TdmProfileClient *value);
    TParentRecordInfo *ParentInfo() const { return m_parentInfo; }
    void SetParentInfo(TParentRecordInfo *value);
    /// Raises "Cannot get CCNo for new record" for a new card.
    qint64 CCNo() const;
    /// An existing card: also clears IsNew.
    void SetCCNo(qint64 value);
    bool ShowTravelerInfo() const;
    void SetShowTravelerInfo(bool value);
    bool FullNumberShowing() const { return m_fullNumberShowing; }

    /// The card list holding the card, positioned on it; `recordFound` says whether it is there.
    DataSet *GetDataSetAndScrollToRecord(bool &recordFound);
    /// The blank item (the profile) or traveler `passNo`.
    void SelectTraveler(qint64 passNo);

    void btnOkClick();
    /// Shows the whole number after the confirmation the workstation asks for.
    void btnViewFullNumberClick();

    QWidget *Panel1 = nullptr;
    QLabel *lbPassengerName = nullptr;
    QLabel *lbTravelerName = nullptr;
    QComboBox *cbTraveler = nullptr;
    QComboBox *cbCardTypeNew = nullptr;
    QLineEdit *edCardNo = nullptr;
    QPushButton *btnViewFullNumber = nullptr;
    QLabel *lbSecCode = nullptr;
    QLineEdit *edSecCode = nullptr;
    CardExpiryEdit *deExpire = nullptr;
    QLineEdit *edNameOnCard = nullptr;
    QLineEdit *edIssuedBy = nullptr;
    QPlainTextEdit *mmRemarks = nullptr;
    QLineEdit *edAproxMiles = nullptr;
    QLineEdit *edCardLimit = nullptr;
    THyperLabel *hlCardCode = nullptr;
    QComboBox *cbCardCode = nullptr;
    THyperLabel *hlCardDescription = nullptr;
    QComboBox *cbCardDescription = nullptr;
    QLabel *lbMergeToPNR = nullptr;
    QComboBox *cbMergeToPNR = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void ClearForm() override;
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;
    void AppendRecord() override {}
    void EditRecord() override {}
    void PostRecord() override {}
    void CancelRecord() override {}
    void SetControlsEnabled(bool enabled) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void LoadTravelerList();
    void fillNameOnCard();
    void UpdateForType();
    void loadCodeLists();
    void codeChanged();
    void descriptionChanged();
    qint64 chosenTravelerNo() const;
    QString currentTypeCaption() const;
    qint64 profileNo() const;
    void markChanged();
    /// Focuses `control` and shows `text`; answers false.
    bool refuse(QWidget *control, const QString &text);
    /// Whether the expiration is empty or a date; else refuses it.
    bool expiryReadable();

    CreditCardSources m_sources;
    TdmProfileClient *m_profileDM = nullptr;
    TParentRecordInfo *m_parentInfo = nullptr;
    std::vector<std::unique_ptr<TPassengerInfo>> m_ownInfos;
    std::map<qint64, TPassengerInfo *> m_travelers;
    qint64 m_ccNo = -1;
    qint64 m_rememberedPassNo = -1;
    bool m_cardNoChanged = false;
    bool m_fullNumberShowing = true;
    bool m_descriptionOverride = false;
    bool m_codeWasBlank = false;
    bool m_lookingUp = false;
};

/**
 * Opens the card dialog on card `ccNo` (or a new card) of the profile or the
 * traveler `parentInfo` names, in `dataSet`; true when a card was saved.
 */
bool ShowCardForm(QWidget *owner, bool isNew, qint64 ccNo, bool readOnly, TParentRecordInfo *parentInfo,
                  TdmProfileClient *profileDM, DataSet *dataSet);

/// The profile window's Cards tab opens its cards in TfmCreditCard, with settings from the cache.
void RegisterCardDialog(TKSCache &cache);
