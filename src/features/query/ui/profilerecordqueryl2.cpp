/*
 * Sets up a two-tab dialog, makes the Profile tab's frame when it is first asked for, and passes
 * stored control rows to the frames that read them. AddRecordTabs has to run before
 * frProfFilterGenInfo1, because tabProfile is null until then and the frame is placed in it. A
 * click on OK goes through OkClicked, which turns an exception from btnOkClick into a message.
 */
#include "features/query/ui/profilerecordqueryl2.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/ui/managerstyle.h"
#include "features/query/ui/filtertabregistry.h"
#include "features/query/ui/tfrbasefilter.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QPushButton>
#include <QTabWidget>

ProfileRecordQueryL2::ProfileRecordQueryL2(QWidget *parent, const TLoginSecurity *login)
    : TfmBaseQueryL2(parent), m_login(login)
{
    // The direct connection to btnOkClick goes first; left in place, a click would also run it
    // outside the try block of OkClicked.
    disconnect(btnOk, &QPushButton::clicked, this, &TfmBaseQuery::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &ProfileRecordQueryL2::OkClicked);
}

QWidget *ProfileRecordQueryL2::AddRecordTabs(const QString &objectName, const QString &caption)
{
    auto *recordTab = new QWidget;
    recordTab->setObjectName(objectName);
    tabProfile = new QWidget;
    tabProfile->setObjectName(QStringLiteral("tabProfile"));
    pcTabs->addTab(recordTab, caption);
    pcTabs->addTab(tabProfile, tr("Profile"));
    return recordTab;
}

TfrBaseFilter *ProfileRecordQueryL2::frProfFilterGenInfo1()
{
    // The QPointer turns null when the frame is destroyed, so the next call makes a new one.
    if (!m_genInfoFrame)
        m_genInfoFrame = static_cast<TfrBaseFilter *>(AddFilterFrame(
            FilterTabRegistry::NewLevel2(FilterTabRegistry::ProfileGeneralInfo), tabProfile));
    return m_genInfoFrame;
}

void ProfileRecordQueryL2::StyleTabs(const QString &pane, const QString &chosenTab)
{
    ManagerView::StyleManagerControl(pcTabs);
    pcTabs->setStyleSheet(QStringLiteral("QTabWidget::pane { background: %1; }"
                                         "QTabBar::tab:selected { border-top: 2px solid %2; }")
                              .arg(pane, chosenTab));
}

void ProfileRecordQueryL2::OkClicked()
{
    try {
        btnOkClick();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void ProfileRecordQueryL2::ReadFramesOfGroups(DataSet &controls,
                                              const std::function<TfrBaseFilter *(int thousand)> &frameOf)
{
    const QString idField = QStringLiteral("CONTROLID");
    controls.first();
    while (!controls.eof()) {
        // Integer division gives the group: ids 12000 to 12999 all yield 12.
        const int thousand = controls.fieldByName(idField).asInteger() / 1000;
        const int before = controls.recNo();
        if (TfrBaseFilter *frame = frameOf(thousand))
            frame->ReadControlsFromDataSet(controls);
        // A frame may leave the cursor on a later row, and the loop goes on from there. If it has
        // not moved forward, the loop returns to the starting row and steps once, so it cannot run
        // forever: from row 5 it goes to 6, while a frame that stopped on 8 is left there.
        if (!controls.eof() && controls.recNo() <= before) {
            controls.setRecNo(before);
            controls.next();
        }
    }
}
