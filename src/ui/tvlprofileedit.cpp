#include "ui/tvlprofileedit.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/stringfuncs.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFont>
#include <QListWidget>
#include <QMenu>

namespace {

QString trProfile(const char *text)
{
    return QCoreApplication::translate("TVLProfileEdit", text);
}

QString fieldText(DataSet *rows, const char *name)
{
    return rows ? rows->fieldByName(QString::fromLatin1(name)).asString() : QString();
}

} // namespace

TVLProfileEdit::TVLProfileEdit(QWidget *parent)
    : TVLComboEdit(parent)
{
    SetShowPreview(true);
}

QString TVLProfileEdit::CreateQuestion() const
{
    const auto is = [this](int types) { return m_profileTypes == types; };
    QString kind;
    if (is(int(ProfileTypeValue::prVendor)))
        kind = trProfile("Vendor");
    else if (is(int(ProfileTypeValue::prAgent)))
        kind = trProfile("Agent");
    else if (is(int(ProfileTypeValue::prIndividual) | int(ProfileTypeValue::prCommercial)))
        kind = trProfile("Client");
    else if (is(int(ProfileTypeValue::prOther)))
        kind = trProfile("Other");
    if (kind.isEmpty())
        return trProfile("No Matching Profiles Found.  Do You Wish To Create A New Profile?");
    return trProfile("No Matching %1 Profiles Found.  Do You Wish To Create A New %1 Profile?").arg(kind);
}

QString TVLProfileEdit::NoMatchMessage() const
{
    // Where adding is not offered here, a vendor or agent look-up says where such profiles are added.
    if (m_profileTypes == int(ProfileTypeValue::prVendor))
        return trProfile("No Matching Vendor Profiles Found.  New vendor profiles are added with File > New > "
                         "Vendor Profile.");
    if (m_profileTypes == int(ProfileTypeValue::prAgent))
        return trProfile("No Matching Agent Profiles Found.  New agent profiles are added with File > New > "
                         "Agent Profile.");
    return trProfile("No Matching Profiles Found.");
}

void TVLProfileEdit::PrepareQuery(qint64 value)
{
    TVLComboEdit::PrepareQuery(value);
    if (value != 0) {
        setParam(QStringLiteral("LookupValue"), value);
    } else {
        if (!text().isEmpty())
            setParam(m_searchBy == 1 ? QStringLiteral("InterfaceId") : QStringLiteral("Name"), text().toUpper());
        if (!m_matchState.isEmpty())
            setParam(QStringLiteral("MatchState"), m_matchState.toUpper());
        if (!m_matchZip.isEmpty())
            setParam(QStringLiteral("MatchZip"), m_matchZip.toUpper());
        // One more row than the list shows tells that there are more.
        setParam(QStringLiteral("MaxRows"), MaxListRows + 1);
    }
    const std::pair<ProfileTypeValue, const char *> flags[] = {
        {ProfileTypeValue::prIndividual, "ProfileTypeInd"}, {ProfileTypeValue::prCommercial, "ProfileTypeCom"},
        {ProfileTypeValue::prVendor, "ProfileTypeVen"},     {ProfileTypeValue::prAgent, "ProfileTypeAgt"},
        {ProfileTypeValue::prOther, "ProfileTypeOth"}};
    for (const auto &[type, name] : flags) {
        if (m_profileTypes & int(type))
            setParam(QString::fromLatin1(name), 1);
    }
    if ((m_profileTypes & int(ProfileTypeValue::prVendor)) && m_incServiceProviderOnly)
        setParam(QStringLiteral("IncServProv"), 1);
    if (m_travelCatNo > 0)
        setParam(QStringLiteral("TravelCatNo"), m_travelCatNo);
    setParam(QStringLiteral("WithPrimAgentNo"), m_withPrimAgentNo);
    setParam(QStringLiteral("WithBranches"), m_withBranches);
}

qint64 TVLProfileEdit::ProfileNo()
{
    if (!AllowIncomplete() && IsInvalid() && !Choosing())
        resolveTakingNamedMatch();
    return Value();
}

void TVLProfileEdit::SetProfileNo(qint64 profileNo)
{
    if (profileNo == 0 || profileNo == -1) {
        const bool had = Value() != 0;
        clearValueSilently();
        SetText(QString());
        setInvalid(false);
        HideButton();
        m_profileType = QStringLiteral(" ");
        if (had)
            emit OnValueChanged();
        return;
    }
    PrepareQuery(profileNo);
    if (!RunQuery()) {
        setInvalid(true);
        ShowButton();
        throw Exception(trProfile("Invalid Profile Number"));
    }
    DataSet *rows = QueryRows();
    m_profileType = fieldText(rows, "PROFILETYPE_LINKCODE");
    setResolved(fieldText(rows, "NAME"), profileNo);
    CloseQuery();
}

void TVLProfileEdit::SetProfileNameAndNo(const QString &name, qint64 profileNo)
{
    setResolved(name, profileNo);
}

void TVLProfileEdit::SetControlValue(const QString &, qint64 numValue)
{
    SetProfileNo(numValue);
}

void TVLProfileEdit::noMatch()
{
    if (!AllowNew()) {
        clearValue();
        m_profileType = QStringLiteral(" ");
        if (!AllowFreeFlow())
            throw Exception(NoMatchMessage());
        setFocus();
        return;
    }
    if (MessagePresenter::instance().askYesNo(this, CreateQuestion())) {
        emit OnCreateNew();
    } else {
        clearValue();
        m_profileType = QStringLiteral(" ");
    }
}

void TVLProfileEdit::ResolveText()
{
    PrepareQuery(0);
    if (!DropDownList())
        noMatch();
}

void TVLProfileEdit::AcceptRecord()
{
    DataSet *rows = QueryRows();
    m_profileType = fieldText(rows, "PROFILETYPE_LINKCODE");
    setResolved(fieldText(rows, "NAME"), rows->fieldByName(QStringLiteral("PROFILENO")).asLargeInt());
}

QString TVLProfileEdit::GetItemText()
{
    DataSet *rows = QueryRows();
    QString item = fieldText(rows, "NAME");
    const QString address = fieldText(rows, "ADDRESS1");
    const QString city = fieldText(rows, "CITY");
    if (!address.isEmpty() || !city.isEmpty())
        item += QStringLiteral("  (") + address + u',' + city + u')';
    return item;
}

QString TVLProfileEdit::GetItemName()
{
    return fieldText(QueryRows(), "NAME");
}

QString TVLProfileEdit::GetPreviewText(int index)
{
    if (!List() || index < 0 || !(List()->item(index)->flags() & Qt::ItemIsEnabled) || !moveToEntry(index))
        return {};
    DataSet *rows = QueryRows();
    return fieldText(rows, "NAME") + QStringLiteral(" (") + fieldText(rows, "PROFILETYPE") + QStringLiteral(", ")
        + fieldText(rows, "PROFILENO") + QStringLiteral(")\n") + fieldText(rows, "ADDRESS1") + u'\n'
        + fieldText(rows, "CITY") + u' ' + fieldText(rows, "STATE") + u' ' + fieldText(rows, "ZIP") + u'\n'
        + fieldText(rows, "INTERFACEID");
}

QMenu *TVLProfileEdit::BuildPopupMenu()
{
    QMenu *menu = TVLComboEdit::BuildPopupMenu();
    menu->addSeparator();
    auto *group = new QActionGroup(menu);
    const std::pair<const char *, int> items[] = {{"Search By Name", 0}, {"Search By Id", 1}};
    for (const auto &[caption, searchBy] : items) {
        QAction *action = menu->addAction(trProfile(caption));
        action->setCheckable(true);
        action->setChecked(m_searchBy == searchBy);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, by = searchBy] { m_searchBy = by; });
    }
    return menu;
}

// ---------------------------------------------------------------------------
// TVLCardEdit

TVLCardEdit::TVLCardEdit(QWidget *parent)
    : TVLComboEdit(parent)
{
    SetShowPreview(true);
    setChangeHandling(false);
    ShowButton();
    QFont link = font();
    link.setUnderline(true);
    setFont(link);
}

void TVLCardEdit::PrepareQuery(qint64 value)
{
    TVLComboEdit::PrepareQuery(value);
    setParam(QStringLiteral("LookupValue"), value);
    const std::pair<CardTypeValue, const char *> flags[] = {
        {CardTypeValue::ctCreditCard, "CardTypeCC"}, {CardTypeValue::ctFrequentFlyer, "CardTypeFF"},
        {CardTypeValue::ctHotelProgram, "CardTypeHP"}, {CardTypeValue::ctCarProgram, "CardTypeCP"},
        {CardTypeValue::ctOther, "CardTypeOther"}};
    for (const auto &[type, name] : flags) {
        if (m_cardTypes & int(type))
            setParam(QString::fromLatin1(name), 1);
    }
}

void TVLCardEdit::ResolveText()
{
    PrepareQuery(m_profileNo);
    if (DropDownList() && List() && List()->count() > 0)
        ShowButton();
    else
        HideButton();
}

void TVLCardEdit::SetAutoItemIndex(int index)
{
    ResolveText();
    if (List() && index >= 0 && index < List()->count())
        List()->setCurrentRow(index);
}

void TVLCardEdit::SetControlValue(const QString &txtValue, qint64)
{
    SetText(txtValue);
}

void TVLCardEdit::SelectListItem()
{
    const int index = List() ? List()->currentRow() : -1;
    if (index < 0 || !moveToEntry(index)) {
        setInvalid(true);
        return;
    }
    m_expireDate = QueryRows()->fieldByName(QStringLiteral("EXPDATE")).asDateTime().date();
    setResolved(List()->item(index)->text(), Value());
}

QString TVLCardEdit::GetPreviewText(int index)
{
    if (!moveToEntry(index))
        return {};
    DataSet *rows = QueryRows();
    QString preview = (fieldText(rows, "CARDCODE") + u' ' + fieldText(rows, "CARDDESCRIPTION")).trimmed() + u'\n';
    const QString issuer = fieldText(rows, "ISSUEDBY");
    if (!issuer.isEmpty())
        preview += issuer + u'\n';
    const QDate expires = rows->fieldByName(QStringLiteral("EXPDATE")).asDateTime().date();
    if (expires.isValid())
        preview += trProfile("Expires ") + expires.toString(StringFuncs::ShortDateFormat()) + u'\n';
    const QString holder = fieldText(rows, "NAMEONACCT");
    if (!holder.isEmpty())
        preview += holder;
    return preview;
}
