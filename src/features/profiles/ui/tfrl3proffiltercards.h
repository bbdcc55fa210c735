#pragma once

#include "features/query/ui/tfrbasel3filter.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class TCardsTabBuffer2;
class TDecimalEdit;
class TFieldOpBox;
class TNumEdit;
class TOpComboCheckList;
class TVlDateEdit;

/**
 * The "Cards" tab of the level-3 profile query: profiles that do (or do not)
 * have a card matching free operators on its type, code, description,
 * number, issuer, name, expiry, miles and limit. The code and description
 * lists follow the card type: one type gives its own lists, none or several
 * give every type's lists under heading lines that cannot be picked.
 *
 * A card number reaches the tab buffer only masked, so neither the stream, a
 * saved view nor a summary ever holds the whole number.
 */
class TfrL3ProfFilterCards : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 12000;

    explicit TfrL3ProfFilterCards(QWidget *parent = nullptr);

    void DoOnCreateFrame() override;
    void Translate() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void UpdateControlStates() override;
    void UpdateValueBoxes() override;

    /// The operator kinds of the filter type chosen, the controls' states and the criteria group.
    void ApplyFilterType();
    /// The code and description lists for the card type typed or checked.
    void BuildCardLists();

    QComboBox *cbMainFilterType = nullptr;
    QGroupBox *gbCards = nullptr;
    TFieldOpBox *fbCardType = nullptr;
    TOpComboCheckList *cbCardType = nullptr;
    TFieldOpBox *fbCardCode = nullptr;
    TOpComboCheckList *cbCardCode = nullptr;
    TFieldOpBox *fbCardDescription = nullptr;
    TOpComboCheckList *cbCardDescription = nullptr;
    TFieldOpBox *fbCardNumber = nullptr;
    QLineEdit *edCardNumber = nullptr;
    TFieldOpBox *fbIssuedBy = nullptr;
    QLineEdit *edIssuedBy = nullptr;
    TFieldOpBox *fbNameOnCard = nullptr;
    QLineEdit *edNameOnCard = nullptr;
    TFieldOpBox *fbExpire = nullptr;
    TVlDateEdit *deExpireFrom = nullptr;
    TVlDateEdit *deExpireTo = nullptr;
    TFieldOpBox *fbAproxMiles = nullptr;
    TNumEdit *edAproxMilesFrom = nullptr;
    TNumEdit *edAproxMilesTo = nullptr;
    TFieldOpBox *fbCardLimit = nullptr;
    TDecimalEdit *edCardLimitFrom = nullptr;
    TDecimalEdit *edCardLimitTo = nullptr;

protected:
    void ClearFrame() override;

private:
    void wireHandlers();
    void fillCardTypes();
    QList<TFieldOpBox *> operatorBoxes() const;
    static TCardsTabBuffer2 *tab(TManagerQueryBuffer &buffer);
};
