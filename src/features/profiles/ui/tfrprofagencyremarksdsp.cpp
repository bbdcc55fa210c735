/*
 * Shows the agency remarks of the profile's main row in one memo, writes them back and checks them
 * against the agency's rule for the profile type. LoadFrameFromData fills the memo under a loading
 * scope, so only typing by the user reaches the changed flags through memoChanged.
 * WriteFrameToData touches the row only when the content differs. Rule() looks up the rule text,
 * which the caller passes to ProcessMandatoryFields.
 */
#include "features/profiles/ui/tfrprofagencyremarksdsp.h"

#include "ui/mandatoryfieldchecks.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfrbaseprofquickentry.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString AgencyRemarksColumn = ProfilesTables::ProfileCols::AgencyRemarks;

QString agencyRemarksCaption()
{
    return LookupString(QStringLiteral("AGENCYREMARKS"), QStringLiteral("Agency Remarks"));
}

} // namespace

TfrProfAgencyRemarksDSP::TfrProfAgencyRemarksDSP(QWidget *parent)
    : TfrBaseProfileDSP(parent)
{
    setObjectName(QStringLiteral("frProfAgencyRemarksDSP"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("mmAgencyRemarks"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_memo, 1);
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TfrProfAgencyRemarksDSP::memoChanged);
}

void TfrProfAgencyRemarksDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseProfileDSP::DoOnCreateFrame(sender);
    m_remarksChanged = false;
}

void TfrProfAgencyRemarksDSP::memoChanged()
{
    // Filling the memo in LoadFrameFromData also emits textChanged; without this test a mere load
    // would mark the record as changed.
    if (IsLoading())
        return;
    SetRecordChanged(true);
    m_remarksChanged = true;
}

void TfrProfAgencyRemarksDSP::LoadFrameFromData()
{
    TdmProfileClient *data = ProfileData();
    if (!data)
        return;
    const DataSet &main = data->GetMainQueryDataset();
    {
        const LoadingScope loading(*this);
        // An inactive dataset or a missing column gives an empty memo here, whereas
        // WriteFrameToData asks for the column by fieldByName and counts on it being there.
        const Field *remarks = main.isActive() ? main.findField(AgencyRemarksColumn) : nullptr;
        m_memo->setPlainText(remarks ? remarks->asString() : QString());
    }
    m_remarksChanged = false;
}

void TfrProfAgencyRemarksDSP::WriteFrameToData()
{
    TdmProfileClient *data = ProfileData();
    if (!data)
        return;
    DataSet &main = data->GetMainQueryDataset();
    Field &remarks = main.fieldByName(AgencyRemarksColumn);
    const QString text = m_memo->toPlainText();
    // The second test tells null from an empty string. A stored empty string with an empty memo
    // has equal texts, but isNull is false and isEmpty true, so the field is cleared to null. A
    // null field with an empty memo passes neither test, and the row is not put into edit.
    if (remarks.asString() != text || remarks.isNull() != text.isEmpty()) {
        // Only a row in Browse is switched to edit; one already being edited or inserted keeps its
        // state and its other pending values.
        if (main.state() == DataSetState::Browse)
            main.edit();
        if (text.isEmpty())
            remarks.clear();
        else
            remarks.setAsString(text);
    }
    // Reset even when nothing had to be written, since memo and field agree from here on.
    m_remarksChanged = false;
}

QString TfrProfAgencyRemarksDSP::Rule() const
{
    // An empty result means no rule; it also stands for a missing form and for a type code that
    // ProfTypeOfCode does not know.
    if (!m_rules || !ProfileForm())
        return {};
    const std::optional<TProfType> type = TdmProfileMandatoryClient::ProfTypeOfCode(ProfileForm()->ProfileType());
    return type ? m_rules->GetProfMandatory(*type).Flag(ProfField::AgentRemarks) : QString();
}

bool TfrProfAgencyRemarksDSP::ProcessMandatoryFields(const QString &rule)
{
    // isVisibleTo(this) asks whether the memo is hidden within this frame, so a frame on a tab
    // that is not in front is still checked. Text of blanks only counts as empty.
    if (m_onQuickEntry || !m_memo->isVisibleTo(this) || rule.isEmpty() || !m_memo->toPlainText().trimmed().isEmpty())
        return true;
    // The hook has to run before the check, because a memo on a hidden tab cannot take the focus.
    if (m_show)
        m_show();
    return ManditoryFieldGUIFuncs::CheckFieldRule(agencyRemarksCaption(),
                                                  LookupString(QStringLiteral("PROFILE"), QStringLiteral("Profile")), m_memo,
                                                  rule, true, ManditoryFieldGUIFuncs::FocusWhen::WhenFocusable, this);
}

void TfrProfAgencyRemarksDSP::addBlankEntry(SummaryEntries &entries) const
{
    if (m_memo->toPlainText().trimmed().isEmpty())
        entries.push_back({agencyRemarksCaption(), m_memo});
}

void TfrProfAgencyRemarksDSP::UpdateRequiredSummary(SummaryEntries &required) const
{
    // Both summaries use the same blank test, so the caller decides by the rule which of the two
    // it asks for.
    addBlankEntry(required);
}

void TfrProfAgencyRemarksDSP::UpdateOptionalSummary(SummaryEntries &optional) const
{
    addBlankEntry(optional);
}

void TfrProfAgencyRemarksDSP::SetControlsReadOnly(bool readOnly)
{
    m_memo->setReadOnly(readOnly);
}

void TfrProfAgencyRemarksDSP::SetColors(const QColor &color)
{
    if (m_onQuickEntry)
        return;
    // Starts from the memo's own palette so that only the background colour changes.
    QPalette palette = m_memo->palette();
    palette.setColor(QPalette::Base, color);
    m_memo->setPalette(palette);
}
