#pragma once

#include "features/query/ui/tfrbasefilter.h"

class LookupList;
class QComboBox;
class QLabel;
class QLineEdit;
class TDecimalEdit;
class TNumEdit;
class TVlDateEdit;

/**
 * The Cards tab of the level-2 profile filter: profiles by their cards. The
 * code and description lists follow the chosen card type. A card number is
 * kept in saved views and summaries only masked. CONTROL ids 2000 + tag.
 */
class TfrProfFilterCards : public TfrBaseFilter
{
    Q_OBJECT

public:
    explicit TfrProfFilterCards(QWidget *parent = nullptr);

    /// Fills the card types, then the code and description lists from the cache's card programs.
    void DoOnCreateFrame() override;
    void Translate() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    /// The stored card type number of the chosen type; -1 for none.
    int SelectedCardType() const;
    /// The typed card number as saved views and summaries show it.
    QString MaskedCardNumber() const;
    /// Refills the code and description lists for the chosen card type (all types for none); a typed code or
    /// description the chosen type's list lacks is cleared.
    void UpdateCardLists();

    QLabel *lbCardType;
    QComboBox *cbCardType;
    QLabel *lbCardDescription;
    QComboBox *cbCardDescription;
    QLabel *lbCardNumber;
    QLineEdit *edCardNumber;
    QLabel *lbExpire;
    TVlDateEdit *deExpireFrom;
    TVlDateEdit *deExpireTo;
    QLabel *lbNameOnCard;
    QLineEdit *edNameOnCard;
    QLabel *lbAproxMiles;
    TNumEdit *edAproxMilesFrom;
    TNumEdit *edAproxMilesTo;
    QLabel *lbCardLimit;
    TDecimalEdit *edCardLimitFrom;
    TDecimalEdit *edCardLimitTo;
    QLabel *lbIssuedBy;
    QLineEdit *edIssuedBy;
    QLabel *lbCardCode;
    QComboBox *cbCardCode;

protected:
    void ClearFrame() override;

private:
    void fillTypes();
    void refreshLists(bool clearUnknown);
    void cardTypeChanged();
};
