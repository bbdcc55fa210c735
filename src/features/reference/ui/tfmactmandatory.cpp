/*
 * Builds a dialog with one rule list per field of an activity kind and carries the rules between
 * those lists and the rules client. The constructor makes only the frame and buttons, so
 * SetManActType has to follow before there is anything to show or save. Each row's key becomes
 * part of its list's object name, and reading and writing find the lists again through that name.
 * Validate collects the choices and hands them to the client.
 */
#include "features/reference/ui/tfmactmandatory.h"

#include "features/reference/client/tdmactivitymandatoryclient.h"
#include "features/reference/ui/rulelist.h"
#include "platform/exception.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int RowHeight = 28;

} // namespace

TfmActMandatory::TfmActMandatory(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmActMandatory"));
    gbManFields = new QGroupBox;
    gbManFields->setObjectName(QStringLiteral("gbManFields"));
    m_ok = new QPushButton(tr("OK"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfmActMandatory::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbManFields, 1);
    layout->addLayout(buttons);
}

TfmActMandatory::~TfmActMandatory() = default;

void TfmActMandatory::SetManActType(TManActType kind)
{
    // An unknown kind throws here, before anything is stored, so the form stays without rows and
    // Validate keeps returning false.
    switch (kind) {
    case TManActType::matReminder:
        setWindowTitle(tr("Required Reminder Fields"));
        break;
    case TManActType::matNote:
        setWindowTitle(tr("Required Note Fields"));
        break;
    case TManActType::matMailer:
        setWindowTitle(tr("Required Mailer Fields"));
        break;
    default:
        throw Exception(tr("Unknown TManActType"));
    }
    // The kind is fixed for the form's lifetime.
    if (m_kindSet)
        return;
    m_kindSet = true;
    // The kind has to be stored before the next two calls: BuildRows picks the rows by it and
    // ReadRules fetches the rules by it.
    FManActType = kind;
    BuildRows();
    ReadRules();
    if (m_sources.syncCopy) {
        m_ok->setEnabled(false);
        // This works only after BuildRows, because findChildren returns just the lists that
        // already exist.
        for (QComboBox *list : gbManFields->findChildren<QComboBox *>())
            list->setEnabled(false);
    }
}

void TfmActMandatory::AddRuleRow(const QString &key, const QString &caption, bool enabled)
{
    // Rows count from 1 and set the vertical position: the first list sits at y = 28 * 1 - 10 =
    // 18, the second at 46.
    const int n = ++FMFItemCount;
    auto *list = new QComboBox(gbManFields);
    list->setObjectName(QStringLiteral("cmb") + key);
    list->setGeometry(104, RowHeight * n - 10, 145, 21);
    RuleList::Prepare(list);
    list->setEnabled(enabled);
    auto *label = new QLabel(caption, gbManFields);
    label->setObjectName(QStringLiteral("lbl") + key);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-justified against its list, as tall as the font needs and centred on the list's line.
    const QSize needed = label->sizeHint();
    const int width = std::max(90, needed.width());
    const int height = std::max(13, needed.height());
    // The label's right edge stays at x = 98, 6 pixels before the list, and a long caption grows
    // to the left. At the minimum of 90 by 13 it starts at x = 8 and 4 pixels below the list's
    // top, (21 - 13) / 2.
    label->setGeometry(98 - width, list->y() + (list->height() - height) / 2, width, height);
    label->setBuddy(list);
    // The rows are placed by hand without a layout, so the box must be told its size; three rows
    // need 28 * 3 + 24 = 108 pixels of height.
    gbManFields->setMinimumSize(104 + 145 + 16, RowHeight * n + 24);
}

void TfmActMandatory::BuildRows()
{
    AddRuleRow(QStringLiteral("Subject"), tr("Subject"), true);
    AddRuleRow(QStringLiteral("Remarks"), tr("Remarks"), true);
    if (FManActType == TManActType::matReminder)
        AddRuleRow(QStringLiteral("ReminderType"), tr("Reminder Type"), true);
    if (FManActType == TManActType::matMailer)
        AddRuleRow(QStringLiteral("MailerType"), tr("Mailer Type"), true);
    adjustSize();
}

QComboBox *TfmActMandatory::RuleList(const QString &key) const
{
    return gbManFields->findChild<QComboBox *>(QStringLiteral("cmb") + key, Qt::FindDirectChildrenOnly);
}

void TfmActMandatory::ReadRules()
{
    const TActMandatoryField &rules = m_sources.rules->GetActMandatory(FManActType);
    // In front of "::" C++ looks only for namespaces and types, so RuleList:: means the namespace
    // here although a method has the same name; the inner RuleList(...) is the method.
    RuleList::SetFlag(RuleList(QStringLiteral("Subject")), rules.Subject);
    RuleList::SetFlag(RuleList(QStringLiteral("Remarks")), rules.Remarks);
    // At most one of these rows exists, and a note has neither, hence the null test. Both show the
    // same stored field, ReminderType.
    for (const char *key : {"ReminderType", "MailerType"}) {
        if (QComboBox *list = RuleList(QString::fromLatin1(key)))
            RuleList::SetFlag(list, rules.ReminderType);
    }
}

void TfmActMandatory::WriteRules(TActMandatoryField &rules) const
{
    rules.Subject = RuleList::Flag(RuleList(QStringLiteral("Subject")));
    rules.Remarks = RuleList::Flag(RuleList(QStringLiteral("Remarks")));
    // Notes keep the reminder-type rule they have.
    if (FManActType == TManActType::matReminder)
        rules.ReminderType = RuleList::Flag(RuleList(QStringLiteral("ReminderType")));
    else if (FManActType == TManActType::matMailer)
        rules.ReminderType = RuleList::Flag(RuleList(QStringLiteral("MailerType")));
}

int TfmActMandatory::ActTypeNo(TManActType kind)
{
    const int number = int(kind);
    if (number < 0 || number > 2)
        throw Exception(u'"' + QString::number(number) + u'"' + tr(" is an invalid activity type."));
    return number;
}

bool TfmActMandatory::Validate()
{
    // Before SetManActType there are no lists, and WriteRules would use null pointers.
    if (m_sources.syncCopy || !m_kindSet)
        return false;
    // Called only for its exception on a bad kind; the number is not used.
    ActTypeNo(FManActType);
    const TActMandatoryField &cached = m_sources.rules->GetActMandatory(FManActType);
    // Written from a copy: until the database holds them the cached rules stay as loaded.
    TActMandatoryField rules(FManActType);
    // All fields are copied first because WriteRules does not set each of them: Alarm has no list,
    // and ReminderType has none for notes.
    rules.ReminderType = cached.ReminderType;
    rules.Subject = cached.Subject;
    rules.Remarks = cached.Remarks;
    rules.Alarm = cached.Alarm;
    WriteRules(rules);
    m_sources.rules->SaveActMandatory(rules);
    return true;
}
