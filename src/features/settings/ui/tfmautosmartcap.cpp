/*
 * Shows the auto-case switches as check boxes on three tabs and stores them together. The Fields
 * table sets page, order and setting number; buildPage() makes the boxes from it and records each
 * with its number in m_boxes, which showSwitches(), store() and BoxOf() walk. The pages must
 * therefore be built before showSwitches() runs, or there would be nothing to tick.
 */
#include "features/settings/ui/tfmautosmartcap.h"

#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/formbuilder.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// One switch as the dialog shows it: its page, check box name, caption and agency setting.
struct SwitchField
{
    // Index into PageCaptions; a row with a number outside it would get no check box.
    int page;
    const char *name;
    const char *caption;
    int settingNo;
};

// Boxes appear in table order within their page, not by number: page 0 shows 2500, 2501, 2502,
// 2512, 2514. Each number must be unique here and known to TAutoCaseConvert::Settings().
constexpr SwitchField Fields[] = {
    {0, "chProfFName", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "First Name"), 2500},
    {0, "chProfLName", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Last Name"), 2501},
    {0, "chProfCTitle", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Courtesy Title"), 2502},
    {0, "chProfCompanyName", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Company Name"), 2512},
    {0, "chAddlName", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Additional Name"), 2514},
    {1, "chAddrLine1", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Address Line 1"), 2503},
    {1, "chAddrLine2", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Address Line 2"), 2504},
    {1, "chAddrSuite", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Apt/Suite"), 2505},
    {1, "chAddrCity", nullptr, 2506}, // captioned by the translation's name for a city
    {1, "chAddrCountry", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Country"), 2511},
    {2, "chPassFName", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "First Name"), 2507},
    {2, "chPassMName", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Middle Name"), 2513},
    {2, "chPassLName", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Last Name"), 2508},
    {2, "chPassCTitle", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Courtesy Title"), 2509},
    {2, "chPassRelation", QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Relationship/Position"), 2510},
};

// The position is the page number used in Fields, and the array's size is the number of tabs
// built.
constexpr const char *PageCaptions[] = {QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Profile"),
                                        QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Profile Address"),
                                        QT_TRANSLATE_NOOP("TfmAutoSmartCap", "Traveler/Contact")};

QString captionOf(const SwitchField &field)
{
    if (!field.caption)
        return LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City"));
    // A free function has no tr() of its own, so the context is spelled out; it must equal the one
    // in QT_TRANSLATE_NOOP.
    return QCoreApplication::translate("TfmAutoSmartCap", field.caption);
}

// The number must be one that Settings() lists, because the search result is dereferenced
// directly.
const TAutoCaseConvert::Setting &settingOf(int settingNo)
{
    const auto &settings = TAutoCaseConvert::Settings();
    return *std::find_if(settings.begin(), settings.end(),
                         [settingNo](const TAutoCaseConvert::Setting &s) { return s.settingNo == settingNo; });
}

const QString Converted = QStringLiteral("T");

} // namespace

TfmAutoSmartCap::TfmAutoSmartCap(const Sources &sources, QWidget *parent)
    : AgencySwitchDialog(sources, "btnOk", "btnCancel", parent)
{
    setObjectName(QStringLiteral("fmAutoSmartCap"));
    setWindowTitle(tr("Auto-Case Converter Settings"));
    m_pages = Named(new QTabWidget, "pcFields");
    // Three short pages: every tab stays in sight.
    m_pages->setUsesScrollButtons(false);
    for (int page = 0; page < int(std::size(PageCaptions)); ++page)
        m_pages->addTab(buildPage(page), tr(PageCaptions[page]));
    showSwitches();
    finishLayout(m_pages);
}

TfmAutoSmartCap::~TfmAutoSmartCap() = default;

QWidget *TfmAutoSmartCap::buildPage(int page)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    for (const SwitchField &field : Fields) {
        if (field.page != page)
            continue;
        // Created without a parent; adding it to the page's layout makes the page its owner, and
        // m_boxes merely points to it.
        auto *box = Named(new QCheckBox(captionOf(field)), field.name);
        layout->addWidget(box);
        m_boxes.push_back({field.settingNo, box});
    }
    // Takes up the spare height, so the boxes stay together at the top of the page.
    layout->addStretch();
    return widget;
}

QCheckBox *TfmAutoSmartCap::BoxOf(int settingNo) const
{
    for (const SwitchBox &shown : m_boxes) {
        if (shown.settingNo == settingNo)
            return shown.box;
    }
    return nullptr;
}

void TfmAutoSmartCap::showSwitches()
{
    const TAutoCaseConvert &switches = settings().AutoCaseConvert();
    for (const SwitchBox &shown : m_boxes)
        shown.box->setChecked(switches.value(settingOf(shown.settingNo)) == Converted);
}

void TfmAutoSmartCap::store()
{
    TAutoCaseConvert &switches = settings().AutoCaseConvert();
    // The loop below writes ticked boxes only, so an unticked one gets its value from this reset.
    // Without it, a switch once on could not be turned off here.
    switches.SetAllFalse();
    for (const SwitchBox &shown : m_boxes) {
        if (shown.box->isChecked())
            switches.setValue(settingOf(shown.settingNo), Converted);
    }
    settings().AutoCaseConvert_Save();
}
