/*
 * Shows the agency's automatic-query settings as Enabled/Disabled combo boxes and writes them
 * back. One table drives both directions: the constructor reads through each row's getter, store()
 * writes through the same row's member pointer and then saves. m_boxes runs parallel to the table,
 * so box i belongs to row i.
 */
#include "features/settings/ui/tfmautoquerysettings.h"

#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/formbuilder.h"

#include <QComboBox>

namespace {

// One setting with both its ends. Nothing but the row ties `shown` to `stored`, so the two must
// name the same setting, or the dialog would show one and overwrite another.
struct AutoQueryBox
{
    const char *name;
    const char *caption;
    int (TKSGlobalSettings::*shown)() const;
    int VelorSettingsValues::*stored;
};

// In the order AutoQuerySettings_Save writes them: 2006, 2003, 2009, 2004, 2008, 2007, 2005.
constexpr std::array<AutoQueryBox, TfmAutoQuerySettings::BoxCount> AutoQueryBoxes{{
    {"cbAutoQProfMan", QT_TRANSLATE_NOOP("TfmAutoQuerySettings", "Automatic Query for Profile Manager"),
     &TKSGlobalSettings::AutoQueryProf, &VelorSettingsValues::autoQueryProf},
    {"cbAutoQActMan", QT_TRANSLATE_NOOP("TfmAutoQuerySettings", "Automatic Query for Activity Manager"),
     &TKSGlobalSettings::AutoQueryAct, &VelorSettingsValues::autoQueryAct},
    {"cbAutoQResMan", QT_TRANSLATE_NOOP("TfmAutoQuerySettings", "Automatic Query for Res Card Manager"),
     &TKSGlobalSettings::AutoQueryResCard, &VelorSettingsValues::autoQueryResCard},
    {"cbAutoQInvenMan", QT_TRANSLATE_NOOP("TfmAutoQuerySettings", "Automatic Query for Inventory Manager"),
     &TKSGlobalSettings::AutoQueryInven, &VelorSettingsValues::autoQueryInven},
    {"cbAutoQProfHis", QT_TRANSLATE_NOOP("TfmAutoQuerySettings", "Automatic Query for Profile's Travel History Tab"),
     &TKSGlobalSettings::AutoQueryTravHist, &VelorSettingsValues::autoQueryTravHist},
    {"cbAutoQPayHis", QT_TRANSLATE_NOOP("TfmAutoQuerySettings", "Automatic Query for Profile's Payment History Tab"),
     &TKSGlobalSettings::AutoQueryPayHist, &VelorSettingsValues::autoQueryPayHist},
    {"cbAutoQProfInd", QT_TRANSLATE_NOOP("TfmAutoQuerySettings", "Automatic Query for Profile Indicator Buttons"),
     &TKSGlobalSettings::AutoQueryProfIndicators, &VelorSettingsValues::autoQueryProfIndicators},
}};

// Position of "Enabled" in each box, which the constructor adds first. Swapping the items without
// changing this would store every choice inverted.
constexpr int AutoQueryEnabledIndex = 0;

} // namespace

TfmAutoQuerySettings::TfmAutoQuerySettings(const Sources &sources, QWidget *parent)
    : AgencySwitchDialog(sources, "Button1", "Button2", parent)
{
    setObjectName(QStringLiteral("fmAutoQuerySettings"));
    setWindowTitle(tr("Automatic Query Settings"));
    auto *body = new QWidget;
    FieldRowBuilder rows(body);
    for (size_t i = 0; i < AutoQueryBoxes.size(); ++i) {
        QComboBox *box = Named(new QComboBox(body), AutoQueryBoxes[i].name);
        box->addItems({tr("Enabled"), tr("Disabled")});
        // Only exactly 1 selects "Enabled". A value of 0 or 2 selects "Disabled", and store() then
        // writes 0.
        box->setCurrentIndex((agency().*AutoQueryBoxes[i].shown)() == 1 ? AutoQueryEnabledIndex : 1);
        // The table only marks the caption for translation; the lookup happens here, under the
        // class name given in QT_TRANSLATE_NOOP.
        rows.row(tr(AutoQueryBoxes[i].caption), box);
        m_boxes[i] = box;
    }
    finishLayout(body);
}

void TfmAutoQuerySettings::store()
{
    VelorSettingsValues &values = settings().Values();
    for (size_t i = 0; i < AutoQueryBoxes.size(); ++i)
        values.*AutoQueryBoxes[i].stored = m_boxes[i]->currentIndex() == AutoQueryEnabledIndex ? 1 : 0;
    // Runs once, after all the boxes have been copied into Values(), so the save sees the complete
    // set.
    settings().AutoQuerySettings_Save();
}
