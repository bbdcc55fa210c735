#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

/**
 * "Select Profile Report": the profile window's choice between the client
 * survey and the detailed profile, each offered only where the login has
 * the right to it. On show the survey is chosen when it is offered, else
 * the detailed profile when that is; with neither offered nothing is chosen
 * and OK runs nothing.
 */
class TfmSelectProfRep : public QDialog
{
    Q_OBJECT

public:
    explicit TfmSelectProfRep(QWidget *parent = nullptr);

    QRadioButton *rbClientSurvey = nullptr;
    QRadioButton *rbDetailedProfile = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
