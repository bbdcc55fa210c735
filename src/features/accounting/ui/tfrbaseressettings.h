#pragma once

#include "features/settings/client/tresinvsettings.h"
#include "ui/tfrbaserecord.h"

#include <vector>

class DataSet;
class QCheckBox;
class QLayout;
class LookupList;
class TKSCache;
class TdmReportHeaderFooterClient;

/// What the print settings pages read: the login's branches and the cached header/footer sections.
struct PrintSettingsSources
{
    const LookupList *branches = nullptr;
    TdmReportHeaderFooterClient *headerFooters = nullptr;

    static PrintSettingsSources FromCache(TKSCache &cache);
};

/// The remark rows a remarks page marks (ITININVREMARKSNO, DESCRIPTION, REMARKS, ALWAYSINCLUDE, PROFILENAME).
struct PrintRemarkSets
{
    DataSet *branch = nullptr;
    DataSet *agent = nullptr;
    DataSet *vendor = nullptr;
    DataSet *client = nullptr;
};

/**
 * A page of a document's print settings. It edits its own copy of the
 * settings (FInvSettings, loaded by the window before LoadFrameFromData);
 * WriteFrameToData puts the controls back into that copy.
 */
class TfrBaseResSettings : public TfrBaseRecord
{
    Q_OBJECT

public:
    explicit TfrBaseResSettings(QWidget *parent = nullptr);

    TResInvSettings FInvSettings;
    PrintSettingsSources Sources;

    /// Fills the page's fixed lists and choices; run once, before the first load.
    virtual void DoPrepareFrame() = 0;

    /// The check box of a setting flag, by the flag's name (e.g. "PrintAirLineItem"); nullptr when none.
    QCheckBox *CheckFor(const char *flag) const;

protected:
    /// A check box named "cb<flag>" that edits one flag of the settings, added to `into`.
    QCheckBox *AddFlagBox(QLayout *into, const char *flag, bool TResInvSettings::*member, const QString &caption,
                          bool checked);
    /// The "Print ... Reservation in Condensed Format" boxes, one per reservation kind.
    void AddCondensedLineItemBoxes(QLayout *into);
    void LoadFlagBoxes();
    void WriteFlagBoxes();

private:
    struct FlagBox
    {
        const char *name;
        bool TResInvSettings::*member;
        QCheckBox *box;
    };
    std::vector<FlagBox> m_flagBoxes;
};
