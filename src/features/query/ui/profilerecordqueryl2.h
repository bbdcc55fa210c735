#pragma once

#include "features/query/ui/tfmbasequery.h"

#include <QPointer>

#include <functional>

class TLoginSecurity;
class TfrBaseFilter;

/**
 * A level-2 query dialog of records that belong to a profile (activities,
 * res cards): the record's own tab first, then the Profile tab with the
 * profile's general information. OK shows a refusal of the login's rights
 * and keeps the dialog open.
 */
class ProfileRecordQueryL2 : public TfmBaseQueryL2
{
    Q_OBJECT

public:
    QWidget *tabProfile = nullptr;

    /// The Profile tab's frame: the profile's general information, as the profiles feature registers it.
    TfrBaseFilter *frProfFilterGenInfo1();

    /// OK as the dialog's button runs it: a refusal of the login's rights is shown, the dialog stays open.
    void OkClicked();

protected:
    ProfileRecordQueryL2(QWidget *parent, const TLoginSecurity *login);

    /// Adds the record's own tab (named `objectName`) and then the Profile tab; answers the record's tab.
    QWidget *AddRecordTabs(const QString &objectName, const QString &caption);
    /// The manager's colours: the pane's background and the chosen tab's top border.
    void StyleTabs(const QString &pane, const QString &chosenTab);
    /// Hands each CONTROL row to the frame `frameOf` makes for its thousand; a row no frame takes is passed over.
    void ReadFramesOfGroups(DataSet &controls, const std::function<TfrBaseFilter *(int thousand)> &frameOf);

    const TLoginSecurity *m_login = nullptr;
    QPointer<TfrBaseFilter> m_genInfoFrame;
};
