#include "features/reference/ui/tfmprofmandatory.h"

#include "features/query/model/tmorefieldscat.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/model/tmarketinglist.h"
#include "features/reference/ui/rulelist.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum ProfPage { General, Communications, Travelers, Marketing, MoreFields };

// Where the rows stand at design time: the first caption and list tops and the step between rows.
constexpr int FirstCaptionTop = 16;
constexpr int FirstListTop = 12;
constexpr int RowStep = 24;
constexpr int CaptionLeft = 16;
constexpr int ListLeft = 230;
constexpr int ListWidth = 145;

const char *profFieldName(ProfField field)
{
    return TProfManditoryField::Fields().at(std::size_t(field)).property;
}

QStringList categoryRuleLists(const TMoreFieldsBox *box)
{
    QStringList lines;
    for (int i = 0; i < box->Count(); ++i) {
        const QString line = RuleList::SummaryLine(box->Labels(i)->text(), box->ComboBoxes(i));
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

const QList<TfmProfMandatory::Row> &TfmProfMandatory::GeneralRows()
{
    static const QList<Row> rows{
        {ProfField::ProfName, "Profile Name"},       {ProfField::LastName, "Last Name"},
        {ProfField::FirstName, "First Name"},        {ProfField::MiddleName, "Middle Name"},
        {ProfField::CourtTitle, "Courtesy Title"},   {ProfField::Addr1, "Address Line 1"},
        {ProfField::Addr2, "Address Line 2"},        {ProfField::ZipCode, "Zip Code"},
        {ProfField::AptSuite, "Apt/Suite"},          {ProfField::City, "City"},
        {ProfField::State, "State"},                 {ProfField::Country, "Country"},
        {ProfField::InterfaceID, "Interface ID"},    {ProfField::PrimAgent, "Primary Agent"},
        {ProfField::BranchNo, "Branch"},             {ProfField::WebID, "Web ID"},
        {ProfField::WebPass, "Web Password"},        {ProfField::ReferredBy, "Referred By"},
        {ProfField::Salutation, "Salutation"},       {ProfField::VendorID, "Vendor ID"},
        {ProfField::SpecialDate1, "Special Date 1"}, {ProfField::SpecialDate2, "Special Date 2"},
        {ProfField::Remarks, "Remarks"},             {ProfField::AgentRemarks, "Agent Remarks"},
        {ProfField::Misc1, "Misc. 1"},               {ProfField::Misc2, "Misc. 2"},
        {ProfField::TravCat, "Travel Category"},     {ProfField::ProfileID, "Membership ID"},
    };
    return rows;
}

const QList<TfmProfMandatory::Row> &TfmProfMandatory::CommunicationRows()
{
    static const QList<Row> rows{
        {ProfField::PrimPhoneNo, "Primary Phone Number"}, {ProfField::PrimPhoneDesc, "Primary Phone Description"},
        {ProfField::PrimFAXNo, "Primary FAX Number"},     {ProfField::PrimFAXDesc, "Primary FAX Description"},
        {ProfField::PrimEmailAddr, "Primary E-mail"},     {ProfField::PrimWebAddr, "Primary Web Site"},
    };
    return rows;
}

const QList<TfmProfMandatory::Row> &TfmProfMandatory::TravelerRows()
{
    static const QList<Row> rows{
        {ProfField::PassRelationship, "Relationship"},
        {ProfField::PassCTitle, "Courtesy Title"},
        {ProfField::PassGender, "Gender"},
        {ProfField::PassFirstName, "First Name"},
        {ProfField::PassMiddleName, "Middle Name"},
        {ProfField::PassLastName, "Last Name"},
        {ProfField::PassCitizenship, "Citizenship"},
        {ProfField::PassBMonth, "Birthday Month"},
        {ProfField::PassBDay, "Birthday Day"},
        {ProfField::PassBYear, "Birthday Year"},
        {ProfField::PassSalutation, "Salutation/Nickname"},
        {ProfField::PassRedressNo, "Redress Number"},
        {ProfField::PassTravellerNo, "Known Traveler Number"},
        {ProfField::PassPrimPassNo, "Primary Passport Number"},
        {ProfField::PassPrimIssueD, "Primary Passport Issue Date"},
        {ProfField::PassPrimIssueCity, "Primary Passport Issuing City"},
        {ProfField::PassPrimPassExpD, "Primary Passport Expiration"},
        {ProfField::PassEmergncName, "Emergency Contact Name"},
        {ProfField::PassEmergncContactRelation, "Emergency Contact Relationship"},
        {ProfField::PassEmergncPhone, "Emergency Contact Phone"},
        {ProfField::PassEmergncContactEmail, "Emergency Contact Email"},
        {ProfField::PassEmergncMisc, "Emergency Contact Misc"},
        {ProfField::TravelerID, "Associate ID"},
    };
    return rows;
}

TfmProfMandatory::TfmProfMandatory(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmProfMandatory"));
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("pcMandatory"));
    buildRuleBox(GeneralRows(), General);
    buildRuleBox(CommunicationRows(), Communications);
    buildRuleBox(TravelerRows(), Travelers);

    // The notice of the communication rules a primary traveler may meet, marked like the rows it is about.
    QWidget *comm = CommunicationsBox()->widget();
    const auto mark = [comm](const QString &name) {
        auto *star = new QLabel(QStringLiteral("*"), comm);
        star->setObjectName(name);
        star->adjustSize();
        return star;
    };
    for (const char *name : {"lblStarPhoneNo", "lblStarPhoneDesc", "lblStarEmail"})
        m_commMarks << mark(QString::fromLatin1(name));
    m_commNoticeMark = mark(QStringLiteral("lblStarNotice"));
    m_commNotice = new QLabel(tr("These requirements may be satisfied either by adding a Primary Phone/E-mail entry to "
                                 "the Profile OR to the profile's Primary Traveler."),
                              comm);
    m_commNotice->setObjectName(QStringLiteral("lblCommNotice"));
    m_commNotice->setWordWrap(true);
    m_commNotice->setFixedWidth(ListLeft + ListWidth - 16);
    m_commNotice->adjustSize();

    buildCategoryRows();
    m_summary = new QPlainTextEdit;
    m_summary->setObjectName(QStringLiteral("mmSummary"));
    m_summary->setReadOnly(true);
    m_summary->setFocusPolicy(Qt::NoFocus);
    m_summary->setFixedHeight(130);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(new QLabel(tr("Summary")));
    layout->addWidget(m_summary);
    buildButtons();

    // Captions set in code: the design's names of the two ID rows are not the agency's.
    m_captions.at(ProfField::ProfileID)->setText(tr("Membership ID"));
    m_captions.at(ProfField::TravelerID)->setText(tr("Associate ID"));
    const bool misc1 = m_sources.edition == TCountryCodeType::Ver_Australia
        || m_sources.edition == TCountryCodeType::Ver_AMEA;
    const bool misc2 = m_sources.edition == TCountryCodeType::Ver_Australia;
    for (const auto &[field, shown] : {std::pair{ProfField::Misc1, misc1}, std::pair{ProfField::Misc2, misc2},
                                       std::pair{ProfField::ProfileID, false}, std::pair{ProfField::TravelerID, false}}) {
        m_captions.at(field)->setVisible(shown);
        m_lists.at(field)->setVisible(shown);
    }
    for (const auto &[field, list] : m_lists)
        connect(list, &QComboBox::currentIndexChanged, this, &TfmProfMandatory::UpdateSummary);
    for (ProfField field : {ProfField::PassBDay, ProfField::PassBMonth, ProfField::PassBYear})
        connect(m_lists.at(field), &QComboBox::activated, this, [this, field] { birthdayPicked(field); });
    resize(660, 690);
}

TfmProfMandatory::~TfmProfMandatory() = default;

QScrollArea *TfmProfMandatory::buildRuleBox(const QList<Row> &rows, int page)
{
    auto *box = new QScrollArea;
    auto *content = new QWidget;
    int top = 0;
    for (const Row &row : rows) {
        auto *caption = new QLabel(tr(row.caption), content);
        caption->setObjectName(QStringLiteral("lbl") + QLatin1String(profFieldName(row.field)));
        caption->adjustSize();
        caption->move(CaptionLeft, FirstCaptionTop + top);
        auto *list = new QComboBox(content);
        list->setObjectName(QStringLiteral("cb") + QLatin1String(profFieldName(row.field)));
        RuleList::Prepare(list);
        list->setGeometry(ListLeft, FirstListTop + top, ListWidth, list->sizeHint().height());
        caption->setBuddy(list);
        m_captions[row.field] = caption;
        m_lists[row.field] = list;
        top += RowStep;
    }
    content->resize(ListLeft + ListWidth + 16, FirstCaptionTop + top + (page == Communications ? 60 : 8));
    box->setWidget(content);
    box->setObjectName(QStringLiteral("sb") + QString::number(page));
    static const char *const Captions[] = {"General", "Communications", "Travelers"};
    m_tabs->addTab(box, tr(Captions[page]));
    m_boxes << box;
    return box;
}

void TfmProfMandatory::buildCategoryRows()
{
    const auto makeBox = [this](const QString &name, const QString &caption) {
        auto *box = new TMoreFieldsBox;
        box->setObjectName(name);
        box->SetTopOffset(0);
        box->SetLeftOffset(8);
        box->SetRightOffset(8);
        box->SetVertGap(4);
        m_tabs->addTab(box, caption);
        return box;
    };
    const auto addRow = [this](TMoreFieldsBox *box, const QString &caption, int number) {
        box->Add(caption, number, false);
        QComboBox *list = box->ComboBoxes(box->Count() - 1);
        RuleList::Prepare(list);
        RuleList::PlainCaption(box->Labels(box->Count() - 1));
        connect(list, &QComboBox::currentIndexChanged, this, &TfmProfMandatory::UpdateSummary);
    };
    m_marketing = makeBox(QStringLiteral("bMarketing"), tr("Marketing"));
    if (const TMarkCatList *cats = m_sources.marketingCategories) {
        for (int i = 0; i < cats->Count(); ++i)
            addRow(m_marketing, cats->CatNames(i), int(cats->CatNos(i)));
    }
    m_moreFields = makeBox(QStringLiteral("bMoreFields"), tr("More Fields"));
    if (const TMoreFieldsCats *cats = m_sources.moreFieldCategories) {
        for (int i = 0; i < cats->Count(); ++i) {
            const TMoreFieldsCat *cat = cats->GetItems(i);
            if (cat->IsActive())
                addRow(m_moreFields, cat->CategoryName(), cat->CategoryNo());
        }
    }
}

void TfmProfMandatory::buildButtons()
{
    m_ok = new QPushButton(tr("OK"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfmProfMandatory::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
}

int TfmProfMandatory::ShowMandatory(TProfType profType)
{
    Prepare(profType);
    return exec();
}

void TfmProfMandatory::Prepare(TProfType profType)
{
    TdmProfileMandatoryClient &module = *m_sources.rules;
    module.PrepareQuery();
    module.LoadProfileMandatory();
    PrepareForProfType(profType);
    ReadRules(module.GetProfMandatory(profType));
    if (m_sources.syncCopy)
        disableForSyncCopy();
}

void TfmProfMandatory::PrepareForProfType(TProfType profType)
{
    m_profType = profType;
    const bool people = profType == TProfType::ptIndividual || profType == TProfType::ptCommercial;
    m_tabs->setTabText(Travelers, people ? tr("Travelers") : tr("Contacts"));
    QList<ProfField> hidden;
    bool marketing = true;
    bool moreFields = true;
    switch (profType) {
    case TProfType::ptCommercial:
        m_captions.at(ProfField::PassRelationship)->setText(tr("Position"));
        m_captions.at(ProfField::PassRelationship)->adjustSize();
        setWindowTitle(tr("Required Corporate Profile Fields"));
        hidden = {ProfField::VendorID, ProfField::AgentRemarks, ProfField::TravCat};
        break;
    case TProfType::ptVendor:
    case TProfType::ptServiceProvider:
        setWindowTitle(profType == TProfType::ptVendor ? tr("Required Vendor Profile Fields")
                                                       : tr("Required Service Provider Profile Fields"));
        hidden = {ProfField::PrimAgent, ProfField::SpecialDate1, ProfField::SpecialDate2};
        moreFields = false;
        break;
    case TProfType::ptAgent:
    case TProfType::ptOther:
        setWindowTitle(profType == TProfType::ptAgent ? tr("Required Agent Profile Fields")
                                                      : tr("Required Other Profile Fields"));
        hidden = {ProfField::VendorID, ProfField::AgentRemarks, ProfField::PrimAgent, ProfField::WebID,
                  ProfField::WebPass,  ProfField::ReferredBy,   ProfField::TravCat};
        marketing = false;
        moreFields = profType == TProfType::ptAgent;
        break;
    default:
        setWindowTitle(tr("Required Leisure Profile Fields"));
        hidden = {ProfField::VendorID, ProfField::AgentRemarks, ProfField::TravCat};
        break;
    }
    for (ProfField field : hidden)
        HideRuleRow(field);
    for (const auto &[field, shown] : {std::pair{ProfField::ProfileID, people && m_sources.displayMembershipId},
                                       std::pair{ProfField::TravelerID, people && m_sources.displayAssociateId}}) {
        if (shown) {
            m_captions.at(field)->setVisible(true);
            m_lists.at(field)->setVisible(true);
        } else {
            HideRuleRow(field);
        }
    }
    m_tabs->setTabVisible(Marketing, marketing);
    m_tabs->setTabVisible(MoreFields, moreFields);
    for (QScrollArea *box : std::as_const(m_boxes))
        CleanupScrollBox(box);
    PositionCommNotes();
}

void TfmProfMandatory::HideRuleRow(ProfField field)
{
    m_captions.at(field)->setVisible(false);
    m_lists.at(field)->setVisible(false);
    m_lists.at(field)->setCurrentIndex(0);
}

bool TfmProfMandatory::IsCommNoteControl(const QWidget *control) const
{
    return control == m_commNotice || control == m_commNoticeMark
        || m_commMarks.contains(static_cast<QLabel *>(const_cast<QWidget *>(control)));
}

void TfmProfMandatory::CleanupScrollBox(QScrollArea *box)
{
    QList<QWidget *> captions;
    QList<QWidget *> lists;
    for (QWidget *child : box->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (IsCommNoteControl(child))
            continue;
        if (qobject_cast<QComboBox *>(child))
            lists << child;
        else if (qobject_cast<QLabel *>(child))
            captions << child;
    }
    if (captions.size() != lists.size())
        throw Exception(QStringLiteral("List lengths do not match"));
    const auto byTop = [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); };
    std::stable_sort(captions.begin(), captions.end(), byTop);
    std::stable_sort(lists.begin(), lists.end(), byTop);
    const int firstCaptionTop = captions.isEmpty() ? 16 : captions.first()->y();
    const int firstListTop = lists.isEmpty() ? 12 : lists.first()->y();
    const int step = lists.size() < 2 ? 24 : lists.at(1)->y() - lists.at(0)->y();
    int captionTop = firstCaptionTop;
    int listTop = firstListTop;
    bool first = true;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        QWidget *caption = captions.at(i);
        QWidget *list = lists.at(i);
        if (caption->isHidden() != list->isHidden())
            throw Exception(QStringLiteral("list item's visible properties are not equal"));
        if (caption->isHidden())
            continue;
        if (!first) {
            captionTop += step;
            listTop += step;
        }
        first = false;
        caption->move(caption->x(), captionTop);
        list->move(list->x(), listTop);
    }
    int bottom = listTop + step;
    if (box == CommunicationsBox()) {
        m_commNotice->move(m_commNotice->x(), captionTop + 35);
        bottom = m_commNotice->geometry().bottom() + 8;
    }
    // The box scrolls as far as the last shown row, not to where the hidden ones were.
    box->widget()->resize(box->widget()->width(), bottom);
}

void TfmProfMandatory::PositionCommNotes()
{
    const ProfField marked[] = {ProfField::PrimPhoneNo, ProfField::PrimPhoneDesc, ProfField::PrimEmailAddr};
    for (int i = 0; i < 3; ++i) {
        const QLabel *caption = m_captions.at(marked[i]);
        m_commMarks.at(i)->move(caption->x() - m_commMarks.at(i)->width(), caption->y());
    }
    m_commNotice->move(m_commNoticeMark->width() + 3, m_commNotice->y());
    m_commNoticeMark->move(m_commNotice->x() - m_commNoticeMark->width(), m_commNotice->y());
}

void TfmProfMandatory::ReadRules(const TProfManditoryField &rules)
{
    LoadingScope loading(*this);
    for (const auto &[field, list] : m_lists)
        RuleList::SetFlag(list, rules.Flag(field));
    for (int i = 0; i < rules.Marketing().Count(); ++i) {
        const TMandatoryField &rule = rules.Marketing().GetItem(i);
        if (QComboBox *list = m_marketing->ComboOfCatNo(rule.FieldNo()))
            RuleList::SetFlag(list, rule.OpType());
    }
    // Only active categories have rows: a rule of an inactive or removed category is not shown.
    for (int i = 0; i < rules.MoreFields().Count(); ++i) {
        const TMandatoryField &rule = rules.MoreFields().GetItem(i);
        if (QComboBox *list = m_moreFields->ComboOfCatNo(rule.FieldNo()))
            RuleList::SetFlag(list, rule.OpType());
    }
    UpdateSummary();
}

void TfmProfMandatory::WriteRules(TProfManditoryField &rules) const
{
    // Hidden rows included: they keep the rule that was read into them.
    for (const auto &[field, list] : m_lists)
        rules.SetFlag(field, RuleList::Flag(list));
    const auto writeBox = [](const TMoreFieldsBox *box, TMandatoryFieldList &list) {
        list.Clear();
        for (int i = 0; i < box->Count(); ++i) {
            const QString flag = RuleList::Flag(box->ComboBoxes(i));
            if (!flag.isEmpty())
                list.Add(box->MoreFieldsCatNo().at(i), flag);
        }
    };
    writeBox(m_marketing, rules.Marketing());
    writeBox(m_moreFields, rules.MoreFields());
}

bool TfmProfMandatory::Validate()
{
    if (m_sources.syncCopy)
        return false;
    TdmProfileMandatoryClient &module = *m_sources.rules;
    // Written from a copy: until the database holds them the cached rules stay as loaded.
    TProfManditoryField rules(m_profType);
    rules.SetProfManNo(module.GetProfMandatory(m_profType).ProfManNo());
    WriteRules(rules);
    module.SaveProfMandatory(rules);
    try {
        module.ApplyProfMandatory();
    } catch (...) {
        // Nothing of the refused save stays pending for the next one.
        module.GetMainQueryDataset().cancelUpdates();
        throw;
    }
    return true;
}

void TfmProfMandatory::birthdayPicked(ProfField picked)
{
    QComboBox *day = m_lists.at(ProfField::PassBDay);
    QComboBox *month = m_lists.at(ProfField::PassBMonth);
    QComboBox *year = m_lists.at(ProfField::PassBYear);
    constexpr int Empty = 0;
    constexpr int Required = 1;
    if (picked == ProfField::PassBDay && day->currentIndex() != Empty) {
        month->setCurrentIndex(Required);
    } else if (picked == ProfField::PassBYear && year->currentIndex() != Empty) {
        day->setCurrentIndex(Required);
        month->setCurrentIndex(Required);
    } else if (picked == ProfField::PassBMonth && month->currentIndex() != Required) {
        day->setCurrentIndex(Empty);
        year->setCurrentIndex(Empty);
    }
    UpdateSummary();
}

void TfmProfMandatory::disableForSyncCopy()
{
    m_ok->setEnabled(false);
    for (const auto &[field, list] : m_lists)
        list->setEnabled(false);
    for (const TMoreFieldsBox *box : {m_marketing, m_moreFields}) {
        for (int i = 0; i < box->Count(); ++i)
            box->ComboBoxes(i)->setEnabled(false);
    }
}

QStringList TfmProfMandatory::summaryBlock(int page, const QList<Row> &rows) const
{
    QStringList lines{RuleList::SummaryHead(m_tabs->tabText(page), 31)};
    for (const Row &row : rows) {
        const QComboBox *list = m_lists.at(row.field);
        if (list->isHidden())
            continue;
        const QString line = RuleList::SummaryLine(m_captions.at(row.field)->text(), list);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QStringList TfmProfMandatory::summaryBlock(int page, const TMoreFieldsBox *box) const
{
    return QStringList{RuleList::SummaryHead(m_tabs->tabText(page), 31)} + categoryRuleLists(box);
}

void TfmProfMandatory::UpdateSummary()
{
    if (!m_summary)
        return;
    QStringList lines = summaryBlock(General, GeneralRows());
    lines << QString() << summaryBlock(Communications, CommunicationRows());
    lines << QString() << summaryBlock(Travelers, TravelerRows());
    if (m_tabs->isTabVisible(Marketing))
        lines << QString() << summaryBlock(Marketing, m_marketing);
    if (m_tabs->isTabVisible(MoreFields))
        lines << QString() << summaryBlock(MoreFields, m_moreFields);
    RuleList::ShowSummary(m_summary, lines);
}
