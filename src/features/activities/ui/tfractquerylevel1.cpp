/*
 * Builds the one-row filter over the activity list: a login name, one of twelve selections and two
 * dates, handed on as plain text through the four getters. Creation, clearing and loading a saved
 * view fill the controls, then apply the login's restriction so that it overrides what was just
 * put in. A tag set on the four input controls links them to their rows in a saved view, so saving
 * and loading must agree on those numbers. A login kept to its own activities gets its own name in
 * a locked box, and a saved view for somebody else is refused with an exception.
 */
#include "features/activities/ui/tfractquerylevel1.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/querycolumns.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/kspenviron.h"
#include "ui/veloredits.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace SV = SaveViewDatasetFuncs;

namespace {

// Answers null when there is no cache or it holds no login yet. The pointer refers to the cache's
// own object, so the frame must not delete it.
const TLoginSecurity *actLevel1Login()
{
    TKSCache *cache = Cache();
    return cache && cache->IsAvailable(TKSCache::Item::MyLogin) ? &cache->MyLogin() : nullptr;
}

} // namespace

// The login is looked up once, here; a cache that gets its login later does not change m_login.
// With no login the name is empty and nothing is locked.
TfrActQueryLevel1::TfrActQueryLevel1(const TLoginSecurity *login, std::function<QStringList()> loginNames,
                                     QWidget *parent)
    : TfrBaseFilterLevel1(parent), m_login(login ? login : actLevel1Login()), m_loginNames(std::move(loginNames))
{
    setObjectName(QStringLiteral("frActQueryLevel1"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    const auto label = [this, layout](const char *name, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        layout->addWidget(l);
        return l;
    };
    // The tag is the control's offset within the frame's saved-view group: cbActSelect has tag 2,
    // so its row has id 10000 + 2 = 10002. The cases in ReadControlsFromDataSet use the same
    // offsets, and changing one would misread views already saved.
    const auto place = [this, layout](auto *w, const char *name, int tag, int stretch) {
        w->setObjectName(QLatin1String(name));
        SV::SetControlTag(w, tag);
        layout->addWidget(w, stretch);
        return w;
    };

    Label1 = label("Label1", tr("Login Name"));
    edActionUserName = place(new QComboBox(this), "edActionUserName", 1, 1);
    edActionUserName->setEditable(true);
    // A typed name is used as it stands and is not added to the list when Enter is pressed.
    edActionUserName->setInsertPolicy(QComboBox::NoInsert);
    Label1->setBuddy(edActionUserName);
    Label4 = label("Label4", tr("Select"));
    cbActSelect = place(new QComboBox(this), "cbActSelect", 2, 2);
    Label4->setBuddy(cbActSelect);
    Label2 = label("Label2", tr("From Date"));
    deActFromDate = place(new TVlDateEdit(this), "deActFromDate", 3, 1);
    Label2->setBuddy(deActFromDate);
    Label3 = label("Label3", tr("To Date"));
    deActToDate = place(new TVlDateEdit(this), "deActToDate", 4, 1);
    Label3->setBuddy(deActToDate);
    for (TVlDateEdit *date : {deActFromDate, deActToDate}) {
        date->SetDateFormat(QStringLiteral("c"));
        date->SetResolveDateExpr(false);
    }
    btnActionRefresh = new QPushButton(tr("Refresh"), this);
    btnActionRefresh->setObjectName(QStringLiteral("btnActionRefresh"));
    layout->addWidget(btnActionRefresh);
    btnResetFilters = new QPushButton(tr("Reset"), this);
    btnResetFilters->setObjectName(QStringLiteral("btnResetFilters"));
    layout->addWidget(btnResetFilters);
    layout->addStretch(1);
}

QStringList TfrActQueryLevel1::ActivitySelections()
{
    // The order counts: OpenRemindersOnlyIndex (4) must stay on "Open Reminders Only", the fifth
    // entry.
    return {tr("Notes and Open Reminders"),
            tr("Notes and Closed Reminders"),
            tr("All Notes and All Reminders"),
            tr("All Notes"),
            tr("Open Reminders Only"),
            tr("Open Reminders with Alarms"),
            tr("Closed Reminders Only"),
            tr("All Reminders"),
            tr("Mailers w/o Responses"),
            tr("Mailers w/ Responses"),
            tr("All Mailers"),
            tr("All Notes, Reminders, and Mailers")};
}

QString TfrActQueryLevel1::myLoginName() const
{
    return m_login ? m_login->LoginName() : QString();
}

bool TfrActQueryLevel1::OwnActivitiesOnly() const
{
    // Only the value 1 restricts, and SYSDBA is exempt in whatever case the name is written.
    // Without a login the answer is false.
    return m_login && m_login->ViewOwnActivitiesOnly() == 1
        && m_login->LoginName().compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) != 0;
}

void TfrActQueryLevel1::setLoginName(const QString &name)
{
    // Blocked so that a name set by code does not come out of the combo box as a change made by
    // the user.
    const QSignalBlocker block(edActionUserName);
    edActionUserName->setEditText(name);
}

void TfrActQueryLevel1::DoOnCreateFrame()
{
    TfrBaseFilterLevel1::DoOnCreateFrame();
    LoadingScope loading(*this);
    SetFrameGroupNo(GroupNo);
    deActFromDate->clear();
    deActToDate->clear();
    {
        const QSignalBlocker block(cbActSelect);
        cbActSelect->clear();
        cbActSelect->addItems(ActivitySelections());
    }
    {
        const QSignalBlocker block(edActionUserName);
        edActionUserName->clear();
        if (m_loginNames)
            edActionUserName->addItems(m_loginNames());
    }
    // Must follow the filling of the list: adding items to an empty combo box selects the first
    // one, which would leave another login's name showing.
    setLoginName(myLoginName());
    cbActSelect->setCurrentIndex(OpenRemindersOnlyIndex);
    ProcessMyLogin();
}

void TfrActQueryLevel1::ClearFrame()
{
    TfrBaseFilterLevel1::ClearFrame();
    setLoginName(myLoginName());
    deActFromDate->clear();
    // "=" is today whenever the query runs.
    deActToDate->setText(QStringLiteral("="));
    // The list may still be empty if a clear comes before DoOnCreateFrame has filled it.
    if (cbActSelect->count() > OpenRemindersOnlyIndex)
        cbActSelect->setCurrentIndex(OpenRemindersOnlyIndex);
    ProcessMyLogin();
}

void TfrActQueryLevel1::ProcessMyLogin()
{
    TfrBaseFilterLevel1::ProcessMyLogin();
    if (!OwnActivitiesOnly())
        return;
    setLoginName(myLoginName());
    edActionUserName->setEnabled(false);
    QPalette palette = edActionUserName->palette();
    palette.setColor(QPalette::Base, ReadOnlyColor());
    palette.setColor(QPalette::Button, ReadOnlyColor());
    edActionUserName->setPalette(palette);
    edActionUserName->setFocusPolicy(Qt::NoFocus);
}

void TfrActQueryLevel1::SetControlsReadOnly(bool readOnly)
{
    TfrBaseFilterLevel1::SetControlsReadOnly(readOnly);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label2, Label3, Label4, cbActSelect, deActFromDate,
                                                       deActToDate, btnActionRefresh, btnResetFilters})
        w->setEnabled(!readOnly);
    // Making the frame writable again must not reopen the name box for a restricted login, so the
    // restriction is checked here as well.
    edActionUserName->setEnabled(!readOnly && !OwnActivitiesOnly());
}

QString TfrActQueryLevel1::GetFieldName1() const { return edActionUserName->currentText(); }
QString TfrActQueryLevel1::GetFieldValue1() const { return cbActSelect->currentText(); }
QString TfrActQueryLevel1::GetFieldName2() const { return deActFromDate->text(); }
QString TfrActQueryLevel1::GetFieldValue2() const { return deActToDate->text(); }

void TfrActQueryLevel1::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    const auto id = [this](QObject *control) { return FrameGroupNo() + SV::ControlTag(control); };
    SV::SaveControlToView(*edActionUserName, controls, dialogLinkNo, id(edActionUserName));
    SV::SaveControlToView(*cbActSelect, controls, dialogLinkNo, id(cbActSelect));
    SV::SaveControlToView(*deActFromDate, controls, dialogLinkNo, id(deActFromDate));
    SV::SaveControlToView(*deActToDate, controls, dialogLinkNo, id(deActToDate));
}

void TfrActQueryLevel1::ReadControlsFromDataSet(DataSet &controls)
{
    {
        LoadingScope loading(*this);
        ResetFrame();
        // Blanked after the reset, so that any name found after the loop came from the view.
        setLoginName(QString());
        const int group = FrameGroupNo();
        const QString idField = QueryTables::ControlCols::ControlId;
        // The frame owns the ids strictly between its group and the next thousand, 10001 to 10999.
        // The cursor must already stand on its first row, and reading stops at the first id
        // outside, leaving the cursor there.
        const auto inFrame = [&] {
            const int id = controls.fieldByName(idField).asInteger();
            return id > group && id < group + 1000;
        };
        while (!controls.eof() && inFrame()) {
            switch (controls.fieldByName(idField).asInteger() - group) {
            case 1:
                SV::LoadControlFromView(*edActionUserName, controls, group);
                break;
            case 2:
                SV::LoadControlFromView(*cbActSelect, controls, group);
                break;
            case 3:
                SV::LoadControlFromView(*deActFromDate, controls, group);
                break;
            case 4:
                SV::LoadControlFromView(*deActToDate, controls, group);
                break;
            default:
                break;
            }
            controls.next();
        }
    }
    if (!OwnActivitiesOnly())
        return;
    // The comparison ignores case, so "smith" passes for the login "SMITH" and an empty name
    // becomes the user's own.
    const QString stored = edActionUserName->currentText();
    const QString own = myLoginName();
    if (stored.isEmpty()) {
        setLoginName(own);
    } else if (stored.toUpper() != own.toUpper()) {
        // The own name goes in before the exception is thrown, so a caller that catches it is left
        // with a frame that does not show the other login.
        setLoginName(own);
        throw Exception(tr("Your user login does not have sufficient rights to run this query. Access denied."));
    }
}

void TfrActQueryLevel1::Translate()
{
    LoadTranslations(QStringLiteral("frActQueryLevel1"));
    TfrBaseFilterLevel1::Translate();
}
