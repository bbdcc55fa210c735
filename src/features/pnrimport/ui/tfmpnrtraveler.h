#pragma once

#include "ui/tfmksbase.h"

class QLabel;
class QPushButton;
class TPnrPassengerList;
class TRadioButtonsBox;
struct TPnrPassenger;

/**
 * "Traveler Match": the agent picks the res card traveler an imported
 * traveler is, or adds the imported one to the res card. A picked traveler
 * shows its "Remember this match ..." box, ticked, below it.
 */
class TfmPNRTraveler : public TfmKSBase
{
    Q_OBJECT

public:
    /// `traveler` receives the chosen traveler's number and names on Next; neither list nor traveler is owned.
    TfmPNRTraveler(const TPnrPassengerList &candidates, TPnrPassenger &traveler, int currentIndex,
                   QWidget *parent = nullptr);

    /// "Remember this match" stayed ticked for the chosen traveler.
    bool Save() const { return m_save; }
    /// The imported traveler is to be added as a new traveler.
    bool New() const { return m_new; }
    /// The list's scroll position when Next was clicked.
    int CurrentIndex() const { return m_currentIndex; }

    TRadioButtonsBox *rbbTravelers = nullptr;
    QLabel *lbLine1 = nullptr;
    QLabel *lbLine2 = nullptr;
    QLabel *lbLine3 = nullptr;
    QLabel *lbLine4 = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetTravelers();
    void RadioButtonsClicked();
    void NextClick();

    const TPnrPassengerList &m_travelers;
    TPnrPassenger &m_traveler;
    int m_currentIndex;
    bool m_save = false;
    bool m_new = false;
};
