/*
 * Asks which candidate an imported traveler matches and writes the answer back into that traveler.
 * The constructor fills the list through SetTravelers, a click on a radio button goes to
 * RadioButtonsClicked, which lays the list out again, and NextClick turns the checked button into
 * the result. Radio button i, check box i and candidate i belong together, and one extra radio
 * button at the end, without a check box, stands for a new traveler. Save and New are meaningful
 * after Next; on Cancel both are still false.
 */
#include "features/pnrimport/ui/tfmpnrtraveler.h"

#include "features/pnrimport/client/travelermatching.h"
#include "features/pnrimport/ui/tradiobuttonsbox.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "ui/formbuilder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

// The candidate list and the traveler are kept as references, so both must outlive the dialog.
TfmPNRTraveler::TfmPNRTraveler(const TPnrPassengerList &candidates, TPnrPassenger &traveler, int currentIndex,
                               QWidget *parent)
    : TfmKSBase(parent, true), m_travelers(candidates), m_traveler(traveler), m_currentIndex(currentIndex)
{
    setObjectName(QStringLiteral("fmPNRTraveler"));
    setWindowTitle(tr("Traveler Match"));
    lbLine1 = Named(new QLabel(this), "lbLine1");
    lbLine2 = Named(new QLabel(this), "lbLine2");
    lbLine3 = Named(new QLabel(this), "lbLine3");
    lbLine4 = Named(new QLabel(this), "lbLine4");
    QFont bold = lbLine3->font();
    bold.setBold(true);
    lbLine3->setFont(bold);
    rbbTravelers = Named(new TRadioButtonsBox(this), "rbbTravelers");
    // The offsets must be set before SetTravelers runs, because the box reads them while it adds
    // each control.
    rbbTravelers->TopOffset = 10;
    rbbTravelers->LeftOffset = 10;
    rbbTravelers->RightOffset = 0;
    rbbTravelers->VertGap = 10;
    btnNext = NamedButton(this, "btnNext", tr("Next"));
    btnCancel = NamedButton(this, "btnCancel", tr("Cancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbLine1);
    auto *matchLine = new QHBoxLayout;
    matchLine->setSpacing(0);
    matchLine->addWidget(lbLine2);
    matchLine->addWidget(lbLine3);
    matchLine->addWidget(lbLine4);
    matchLine->addStretch();
    layout->addLayout(matchLine);
    layout->addWidget(rbbTravelers, 1);
    layout->addLayout(ButtonRow({btnNext, btnCancel}));
    resize(520, 360);

    connect(btnNext, &QPushButton::clicked, this, [this] { NextClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetTravelers();
}

void TfmPNRTraveler::SetTravelers()
{
    const QString remember = tr("Remember this match for any additional reservations imported with this name");
    for (const TPnrPassenger &candidate : m_travelers) {
        QString caption = candidate.LastName + u'/' + candidate.FirstName;
        if (!candidate.MiddleName.isEmpty())
            caption += u' ' + candidate.MiddleName;
        connect(rbbTravelers->AddRadioButton(caption), &QRadioButton::clicked, this, [this] { RadioButtonsClicked(); });
        QCheckBox *box = rbbTravelers->AddCheckBox(remember);
        box->setChecked(true);
        box->setEnabled(false);
        box->hide();
    }
    QRadioButton *add =
        rbbTravelers->AddRadioButton(tr("Add %1 to the Res Card as a new traveler").arg(m_traveler.Name));
    add->setObjectName(QStringLiteral("rbAddNewTraveler"));
    connect(add, &QRadioButton::clicked, this, [this] { RadioButtonsClicked(); });
    // Gives the buttons their first positions; until this call every button but the first still
    // has the y it was created with.
    RadioButtonsClicked();
}

void TfmPNRTraveler::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    lbLine1->setText(tr("Select the Res Card traveler that matches the importing traveler below."));
    lbLine2->setText(tr("Match traveler "));
    lbLine3->setText(m_traveler.Name);
    lbLine4->setText(tr(" to:"));
    // The layout pass in the constructor has already enabled Next, so it is switched off here
    // until a radio button is clicked.
    btnNext->setEnabled(false);
    if (rbbTravelers->verticalScrollBar()->isVisible())
        rbbTravelers->verticalScrollBar()->setValue(m_currentIndex);
}

// Stacks each button under the one before it and opens a gap for the check box of the checked one.
// With buttons 20 high and the first at y 10, the second goes to y 40; if the first is checked,
// its box goes to 40 and the second button to 80.
void TfmPNRTraveler::RadioButtonsClicked()
{
    btnNext->setEnabled(true);
    const QRadioButton *first = rbbTravelers->GetRadioButton(0);
    for (int i = 1; i < rbbTravelers->GetCount(); ++i) {
        const QRadioButton *previous = rbbTravelers->GetRadioButton(i - 1);
        QRadioButton *button = rbbTravelers->GetRadioButton(i);
        // The loop stops at the last button and looks one back, so a check box exists for each
        // index asked for here.
        QCheckBox *box = rbbTravelers->GetCheckBox(i - 1);
        const int below = previous->y() + previous->height();
        if (previous->isChecked()) {
            button->move(button->x(), below + first->height() + 30);
            box->move(box->x(), below + 10);
            box->setEnabled(true);
            box->show();
        } else {
            button->move(button->x(), below + 10);
            box->setEnabled(false);
            box->hide();
        }
    }
    rbbTravelers->FitContent();
}

void TfmPNRTraveler::NextClick()
{
    m_save = false;
    m_new = false;
    const int last = rbbTravelers->GetCount() - 1;
    for (int i = 0; i <= last; ++i) {
        const QRadioButton *button = rbbTravelers->GetRadioButton(i);
        // The last button is the "Add" choice and has no candidate or check box, so it must be
        // handled before either is looked up. With no candidates it is also button 0.
        if (i == last) {
            m_new = button->isChecked();
            break;
        }
        if (!button->isChecked())
            continue;
        PNRImportFuncs::TakeTravelerMatch(m_travelers.at(i), m_traveler);
        m_save = rbbTravelers->GetCheckBox(i)->isChecked();
        break;
    }
    if (rbbTravelers->verticalScrollBar()->isVisible())
        m_currentIndex = rbbTravelers->verticalScrollBar()->value();
    accept();
}
