#pragma once

#include "features/profiles/ui/tfrbaseprofiledsp.h"

#include <functional>
#include <vector>

class QPlainTextEdit;
struct SummaryEntry;
class TdmProfileMandatoryClient;

/**
 * The agency's internal remarks about a profile: one memo bound to
 * AGENCYREMARKS of the profile's main row. The quick-entry form may embed
 * the same frame; there it never checks, it lists a blank memo in its
 * summaries instead.
 */
class TfrProfAgencyRemarksDSP : public TfrBaseProfileDSP
{
    Q_OBJECT

public:
    explicit TfrProfAgencyRemarksDSP(QWidget *parent = nullptr);

    QPlainTextEdit *Memo() const { return m_memo; }

    /// The frame sits on the quick-entry form: it keeps that form's colours and its check always passes.
    void SetOnQuickEntry(bool onQuickEntry) { m_onQuickEntry = onQuickEntry; }
    bool OnQuickEntry() const { return m_onQuickEntry; }
    /// The agency's profile rules; not owned, may be null (no rule then).
    void SetMandatoryRules(TdmProfileMandatoryClient *rules) { m_rules = rules; }
    /// The agency remarks rule of the profile form's type ("M", "O" or empty).
    QString Rule() const;
    /// How the check brings the memo to the front (the profile window's tab, quick view off).
    void SetShowHook(std::function<void()> hook) { m_show = std::move(hook); }

    void DoOnCreateFrame(QWidget *sender) override;
    using TfrBaseProfileDSP::DoOnCreateFrame;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;

    bool RemarksChanged() const { return m_remarksChanged; }

    /**
     * Whether the profile may be saved as far as the agency remarks rule
     * (`rule`: "M", "O" or empty) goes; tells or asks the user when the memo
     * holds nothing but blanks.
     */
    bool ProcessMandatoryFields(const QString &rule);
    /// An "Agency Remarks" entry leading to the memo when the memo is blank after trimming.
    void UpdateRequiredSummary(std::vector<SummaryEntry> &required) const;
    void UpdateOptionalSummary(std::vector<SummaryEntry> &optional) const;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    void memoChanged();
    void addBlankEntry(std::vector<SummaryEntry> &entries) const;

    QPlainTextEdit *m_memo = nullptr;
    bool m_remarksChanged = false;
    bool m_onQuickEntry = false;
    TdmProfileMandatoryClient *m_rules = nullptr;
    std::function<void()> m_show;
};
