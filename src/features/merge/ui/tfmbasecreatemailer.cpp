/*
 * Builds the dialog that describes a mailer and turns its values into records for the writer. The
 * constructor creates the widgets, gets a writer for the connection and fills the two lists from
 * the lookup items; returning from the list editor fills them again. Each record is built from the
 * widgets at the moment of the call, so one showing of the dialog can serve many recipients. The
 * connection, lookup items and list controller are borrowed pointers and must outlive the dialog.
 */
#include "features/merge/ui/tfmbasecreatemailer.h"

#include "client/tkscache.h"
#include "features/merge/client/mailerwriter.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "ui/comboboxfuncs.h"
#include "ui/formbuilder.h"
#include "ui/hyperlabel.h"
#include "ui/timeedit.h"
#include "ui/veloredits.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qint64 MailerSubjectCategory = 28;
constexpr qint64 MailerTypeCategory = 47;
constexpr int MailerTimeStepMinutes = 30;
constexpr int MailerIdLength = 30;
// Limits typing in both boxes and is also the upper bound for the length a lookup category asks
// for.
constexpr int ListTextLength = 50;

} // namespace

CreateMailerSources CreateMailerSources::fromCache(TKSCache &cache)
{
    CreateMailerSources sources;
    sources.connection = &cache.DMAppServerClient();
    // The lookup items are taken only when the cache has them; otherwise the pointer stays null
    // and loadList leaves the boxes alone.
    if (cache.IsAvailable(TKSCache::Item::KSPLookupItems))
        sources.lookupItems = &cache.dmKSPLookupItems();
    sources.listController = cache.hcUserDefine();
    sources.loginName = cache.MyLogin().LoginName();
    return sources;
}

TfmBaseCreateMailer::TfmBaseCreateMailer(CreateMailerSources sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmBaseCreateMailer"));
    setWindowTitle(tr("Create Mailer"));

    pnlTop = Named(new QWidget(this), "pnlTop");
    m_topRow = new QHBoxLayout(pnlTop);
    m_topRow->setContentsMargins(0, 0, 0, 0);
    dtpMailDate = Named(new TVlDateEdit(this), "dtpMailDate");
    cbSubject = Named(new QComboBox(this), "cbSubject");
    cbSubject->setEditable(true);
    // A subject typed here is used for this mailer without joining the list, whereas the mailer
    // type box below is set to take in typed entries alphabetically.
    cbSubject->setInsertPolicy(QComboBox::NoInsert);
    cbSubject->lineEdit()->setMaxLength(ListTextLength);
    teEventTime = Named(new TTimeEdit(this), "teEventTime");
    teEventTime->SetMinuteIntervals(MailerTimeStepMinutes);
    teEventTime->SetMilitary(false);
    edMailerID = Named(new QLineEdit(this), "edMailerID");
    edMailerID->setMaxLength(MailerIdLength);
    cbMailerType = Named(new QComboBox(this), "cbMailerType");
    cbMailerType->setEditable(true);
    cbMailerType->setInsertPolicy(QComboBox::InsertAlphabetically);
    cbMailerType->lineEdit()->setMaxLength(ListTextLength);
    // The captions come after both boxes, because listCaption keeps the box pointer for its buddy
    // and for the later reload.
    hlSubject = listCaption(tr("Subject:"), "hlSubject", MailerSubjectCategory, cbSubject);
    hlMailerType = listCaption(tr("Mailer Type:"), "hlMailerType", MailerTypeCategory, cbMailerType);
    edLink = Named(new QLineEdit(this), "edLink");
    // Lets eventFilter see a double click on the link, which opens it as btnGo does.
    edLink->installEventFilter(this);
    btnGo = NamedButton(this, "btnGo", tr("Go"), ButtonKind::Panel);
    mRemarks = Named(new QPlainTextEdit(this), "mRemarks");
    mRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnOK = NamedButton(this, "btnOK", tr("&OK"));
    btnOK->setDefault(true);
    btnCancel = NamedButton(this, "btnCancel", tr("&Cancel"));

    auto *link = new QHBoxLayout;
    link->addWidget(edLink, 1);
    link->addWidget(btnGo);
    auto *fields = new QGridLayout;
    const auto caption = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    fields->addWidget(caption(tr("Mail Date:"), dtpMailDate), 0, 0);
    fields->addWidget(dtpMailDate, 0, 1);
    fields->addWidget(hlSubject, 1, 0);
    fields->addWidget(cbSubject, 1, 1, 1, 2);
    fields->addWidget(caption(tr("Time of Mailer:"), teEventTime), 2, 0);
    fields->addWidget(teEventTime, 2, 1);
    fields->addWidget(caption(tr("Mailer ID:"), edMailerID), 3, 0);
    fields->addWidget(edMailerID, 3, 1, 1, 2);
    fields->addWidget(hlMailerType, 4, 0);
    fields->addWidget(cbMailerType, 4, 1, 1, 2);
    fields->addWidget(caption(tr("Link to Details"), edLink), 5, 0);
    fields->addLayout(link, 5, 1, 1, 2);
    fields->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlTop);
    layout->addLayout(fields);
    layout->addWidget(mRemarks, 1);
    layout->addLayout(ButtonRow({btnOK, btnCancel}));
    resize(460, 420);

    // Upper-cases the identifier while the user types. setText does not emit textEdited, so this
    // does not call itself, but it moves the cursor to the end, hence the saved position: "b"
    // typed between "A" and "C" gives "ABC" with the cursor still at 2. Text set by code is not
    // converted.
    connect(edMailerID, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int cursor = edMailerID->cursorPosition();
            edMailerID->setText(text.toUpper());
            edMailerID->setCursorPosition(cursor);
        }
    });
    connect(btnGo, &QPushButton::clicked, this, &TfmBaseCreateMailer::OpenLink);
    connect(btnOK, &QPushButton::clicked, this, &TfmBaseCreateMailer::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &TfmBaseCreateMailer::reject);

    // Without a connection or a registered MailerActivities the dialog still opens, but m_activity
    // stays null and InsertMailerRec throws.
    if (m_sources.connection && MailerActivities::Instance())
        m_activity = MailerActivities::Instance()->Writer(*m_sources.connection);
    loadList(cbSubject, MailerSubjectCategory);
    loadList(cbMailerType, MailerTypeCategory);
    dtpMailDate->SetDate(QDate::currentDate());
    teEventTime->SetValue(TTimeEdit::timeToFraction(QTime::currentTime()));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfmBaseCreateMailer::~TfmBaseCreateMailer() = default;

THyperLabel *TfmBaseCreateMailer::listCaption(const QString &caption, const char *name, qint64 category,
                                             QComboBox *box)
{
    auto *label = Named(new THyperLabel(this), name);
    label->setText(caption);
    label->setBuddy(box);
    label->SetBufferID(qint32(category));
    if (m_sources.listController)
        label->SetMasterControler(m_sources.listController);
    // Back from the list editor: the list as it was left there.
    label->SetOnMasterReturn([this, box, category](THyperLabel *, QStringList &) {
        // The lookup items are read again before the box is filled, or it would show the entries
        // from before the edit.
        if (m_sources.lookupItems)
            m_sources.lookupItems->LoadKSPLookupItems();
        loadList(box, category);
        if (box->isEnabled())
            box->setFocus();
    });
    return label;
}

// Only the subject category is told apart; another number gets the mailer type items, so a third
// list needs its own case here.
void TfmBaseCreateMailer::loadList(QComboBox *box, qint64 category)
{
    TdmKSPLookupItemsClient *items = m_sources.lookupItems;
    if (!items)
        return;
    const LookupList &list =
        category == MailerSubjectCategory ? items->MailerRegardingItemList() : items->MailerTypeItemList();
    QStringList texts = list.texts();
    // Mailer types are sorted without regard to case; subjects keep the order of the lookup list.
    if (category == MailerTypeCategory)
        texts.sort(Qt::CaseInsensitive);
    // The category's own limit applies from 1 up to 50: 30 gives 30, 80 gives 50, and 0 or less
    // counts as no limit and gives 50.
    const int categoryLength = items->GetKSPLookupCatMaxLen(category);
    const int length = categoryLength >= 1 ? std::min(categoryLength, ListTextLength) : ListTextLength;
    // Read before the items are replaced and put back afterwards, so a reload does not lose what
    // the user chose or typed.
    const QString kept = box->currentText();
    ComboBoxFuncs::LoadComboItems(box, texts, length, items->GetKSPLookupCatIsFreeFlow(category));
    ComboBoxFuncs::SetComboTextByItem(box, kept, true);
}

QDateTime TfmBaseCreateMailer::MailMoment()
{
    // A negative value stands for an empty time and becomes midnight; it must not reach
    // fractionToTime.
    const double time = teEventTime->Value();
    const QTime timeOfDay = time < 0 ? QTime(0, 0) : TTimeEdit::fractionToTime(time);
    return QDateTime(dtpMailDate->Date(), timeOfDay);
}

void TfmBaseCreateMailer::InsertMailerRec(qint64 profNo, qint64 resNo)
{
    // Checked for each record, so a caller looping over recipients gets the exception at the first
    // one, before anything is written.
    if (!m_activity)
        throw Exception(tr("Mailers are not available in this version."));
    m_activity->InsertMailerRec(Mailer(profNo, resNo));
}

MailerRecord TfmBaseCreateMailer::Mailer(qint64 profNo, qint64 resNo)
{
    MailerRecord mailer;
    mailer.profileNo = profNo;
    mailer.rescardNo = resNo;
    mailer.subject = cbSubject->currentText();
    // One entry per line, blank lines included: "a", an empty line and "b" give three entries, and
    // empty remarks give one empty entry.
    mailer.details = mRemarks->toPlainText().split(u'\n');
    // The conversion takes date and time together because it can change the day: 01:00 in a zone
    // two hours ahead of UTC is 23:00 of the day before.
    mailer.mailMoment = TimeZoneUtils::LocalToUTC(MailMoment());
    mailer.mailerId = edMailerID->text();
    mailer.mailerType = cbMailerType->currentText();
    mailer.linkDetails = edLink->text();
    mailer.loginName = m_sources.loginName;
    return mailer;
}

void TfmBaseCreateMailer::OpenLink()
{
    const QString link = edLink->text().trimmed();
    // A link of blanks only counts as empty. fromUserInput adds a scheme when the user typed just
    // a host name.
    if (!link.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(link));
}

bool TfmBaseCreateMailer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edLink && event->type() == QEvent::MouseButtonDblClick)
        OpenLink();
    // The double click is passed on as well, so the field still handles it in its usual way.
    return TfmKSBase::eventFilter(watched, event);
}
