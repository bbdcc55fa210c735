/*
 * Three dialogs built in code: one edits two stored settings, one lists logged sign-in failures,
 * one polls the attached users. The settings dialog reads its values once while it is built and
 * writes them only on OK. The audit dialog fills its login list and runs a first query before it
 * is shown, then queries again on request. The user list reads nothing until it is shown and stops
 * when it is hidden. The OK and Query handlers turn an exception into a message and leave the
 * dialog open.
 */
#include "features/security/ui/loginsecuritywindows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/security/client/securityadminsources.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These numbers are used both for reading in the constructor and for writing in btnOKClick, so a
// change here moves both sides together.
constexpr int ExpireDaysSetting = 51;
constexpr int StrengthSetting = 52;

/// A setting's integer text; `fallback` for anything that is not a whole number.
int settingNumber(const QString &text, int fallback)
{
    // toInt reports through ok whether the whole text was a number: " 14 " gives 14, while an
    // empty text, "abc" or "7.5" gives the fallback.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : fallback;
}

} // namespace

// ---------------------------------------------------------------------------
// Login security settings

QString TfmLoginSecuritySettings::LevelRulesText(int level)
{
    // Indexed by level, in the order Low, Medium, High of the combo box. The macro only marks the
    // texts for translation; tr() looks them up at each call, and the context named here must stay
    // the class name for that lookup to match.
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("TfmLoginSecuritySettings",
                          "+  Low Strength Passwords must contain:\r\n    -  A minimum of one character\r\n    -  A "
                          "maximum of 32 characters\r\n    -  Cannot be a repeat of last 4 passwords"),
        QT_TRANSLATE_NOOP("TfmLoginSecuritySettings",
                          "+  Medium Strength Passwords must contain:\r\n    -  A minimum of 7 characters\r\n    -  A "
                          "maximum of 32 characters\r\n    -  At least one alphabetic character (a-z, A-Z)\r\n    -  "
                          "At least one numeric character (0-9)\r\n    -  Cannot be a repeat of last 4 passwords"),
        QT_TRANSLATE_NOOP("TfmLoginSecuritySettings",
                          "+  High Strength Passwords must contain::\r\n    -  A minimum of 7 characters\r\n    -  A "
                          "maximum of 32 characters\r\n    -  At least one lower case alphabetic character (a-z)\r\n"
                          "    -  At least one upper case alphabetic character (A-Z)\r\n    -  At least one numeric "
                          "character (0-9)\r\n    -  At least one special character (!,@,#,$,%,^,&,*,_,-,+,= etc.)\r\n"
                          "    -  No character may be used more than once, regardless of case\r\n    -  Cannot be a "
                          "repeat of last 4 passwords"),
    };
    // An index outside the table, such as the -1 of a combo box with no selection, gives the Low
    // text instead of reading past the array.
    return tr(texts[level >= 0 && level <= 2 ? level : 0]);
}

// The order matters: the widgets exist first, then the stored values go in, then the signals are
// connected, and the read-only state is applied last over the finished form.
TfmLoginSecuritySettings::TfmLoginSecuritySettings(TdmVelorSettingsClient &settings, bool syncCopy, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("fmLoginSecuritySettings"));
    setWindowTitle(tr("Login Security Settings"));
    m_level = new QComboBox;
    m_level->addItems({tr("Low"), tr("Medium"), tr("High")});
    m_rules = new QPlainTextEdit;
    m_rules->setReadOnly(true);
    m_expires = new QCheckBox(tr("Enable Password Expiration"));
    m_everyLabel = new QLabel(tr("Password Expires Every"));
    m_days = new QSpinBox;
    m_days->setRange(1, 365);
    m_daysLabel = new QLabel(tr("Days"));
    m_ok = new QPushButton(tr("OK"));
    m_cancel = new QPushButton(tr("Cancel"));

    auto *strength = new QGroupBox(tr("Password Strength Level"));
    auto *strengthLayout = new QVBoxLayout(strength);
    strengthLayout->addWidget(m_level);
    strengthLayout->addWidget(m_rules);
    auto *expiryRow = new QHBoxLayout;
    expiryRow->addWidget(m_everyLabel);
    expiryRow->addWidget(m_days);
    expiryRow->addWidget(m_daysLabel);
    expiryRow->addStretch();
    auto *security = new QGroupBox(tr("Password Security"));
    auto *securityLayout = new QVBoxLayout(security);
    securityLayout->addWidget(strength);
    securityLayout->addWidget(m_expires);
    securityLayout->addLayout(expiryRow);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(security);
    layout->addLayout(buttons);

    // Anything but a positive number means "never"; anything but 0-2 is Low.
    const int days = std::max(0, settingNumber(m_settings.GetVelorSettingsValue(ExpireDaysSetting, QString()), 0));
    // A stored "45" ticks the box and shows 45; "400" shows as 365, the top of the spin box. "0",
    // "-5" or "abc" leave the box unticked with 30 waiting as the proposal for when it is ticked.
    m_expires->setChecked(days > 0);
    m_days->setValue(days > 0 ? std::min(days, 365) : 30);
    const int level = settingNumber(m_settings.GetVelorSettingsValue(StrengthSetting, QString()), 0);
    m_level->setCurrentIndex(level >= 0 && level <= 2 ? level : 0);
    // Called directly because the signals are not connected yet, and because setting an index that
    // is already current would emit nothing and leave the rules empty.
    levelChanged();
    expiryToggled();
    connect(m_level, &QComboBox::currentIndexChanged, this, &TfmLoginSecuritySettings::levelChanged);
    connect(m_expires, &QCheckBox::toggled, this, &TfmLoginSecuritySettings::expiryToggled);
    // Saving may throw, and an exception must not travel out of a slot into Qt's event loop.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        try {
            btnOKClick();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    SetReadOnlyMode(syncCopy);
    SetControlsEnabled(!syncCopy);
}

TfmLoginSecuritySettings::~TfmLoginSecuritySettings() = default;

void TfmLoginSecuritySettings::levelChanged()
{
    m_rules->setPlainText(LevelRulesText(m_level->currentIndex()));
}

// Disabling the spin box keeps its number, so unticking and ticking the box again brings the same
// days back.
void TfmLoginSecuritySettings::expiryToggled()
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_everyLabel, m_days, m_daysLabel})
        control->setEnabled(m_expires->isChecked());
}

void TfmLoginSecuritySettings::btnOKClick()
{
    // A combo box with no selection reports -1, which is stored as 0, Low. Only the second call
    // passes true as its last argument; keep it last, so that both settings go out together.
    m_settings.ModifyVelorSettings(StrengthSetting, QString::number(std::max(0, m_level->currentIndex())), false);
    // An unticked box is stored as "0", which the constructor reads back as no expiry, whatever
    // number the disabled spin box still holds.
    m_settings.ModifyVelorSettings(ExpireDaysSetting,
                                   m_expires->isChecked() ? QString::number(m_days->value()) : QStringLiteral("0"), true);
    // Reached only when neither call threw; after a failure the dialog stays open with the entries
    // intact.
    accept();
}

// The days box is made read-only and not disabled here, because its enabled state belongs to
// expiryToggled. With OK hidden, the remaining button closes without saving, hence its other
// caption.
void TfmLoginSecuritySettings::SetControlsEnabled(bool enabled)
{
    m_expires->setEnabled(enabled);
    m_level->setEnabled(enabled);
    m_days->setReadOnly(!enabled);
    m_ok->setVisible(enabled);
    m_cancel->setText(enabled ? tr("Cancel") : tr("Close"));
    for (QWidget *control : std::initializer_list<QWidget *>{m_days, m_level}) {
        // palette() gives a constant reference, so a copy is changed and set back on the control.
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, enabled ? UnchangedColor() : ReadOnlyColor());
        control->setPalette(palette);
    }
}

// ---------------------------------------------------------------------------
// Login attempts audit

TLoginExceptionHistoryForm::TLoginExceptionHistoryForm(TDMAppServerClient *connection, QWidget *parent)
    : TfmBaseDlg(parent, true)
{
    // The factory is looked up once, at construction; a source installed later does not reach a
    // dialog that is already open.
    if (const auto &make = SecurityAdminSources::instance().history)
        m_history = make(connection);
    setObjectName(QStringLiteral("LoginExceptionHistoryForm"));
    setWindowTitle(tr("Login Attempts Audit Report"));
    m_from = new TVlDateEdit;
    m_to = new TVlDateEdit;
    m_logins = new QComboBox;
    // Editable, so that a name missing from the user list can be queried as well, such as a
    // mistyped login.
    m_logins->setEditable(true);
    m_logins->lineEdit()->setMaxLength(20);
    auto *query = new QPushButton(tr("Query"));
    auto *close = new QPushButton(tr("Close"));
    m_list = new QTableWidget(0, 3);
    m_list->setHorizontalHeaderLabels({tr("Date/Time"), tr("Login Name"), tr("Description")});
    m_list->setColumnWidth(0, 130);
    // At least as wide as its caption.
    m_list->setColumnWidth(1, std::max(60, m_list->horizontalHeader()->sectionSizeHint(1)));
    m_list->setColumnWidth(2, 360);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(tr("From")));
    filters->addWidget(m_from);
    filters->addWidget(new QLabel(tr("To")));
    filters->addWidget(m_to);
    filters->addWidget(new QLabel(tr("Login Name")));
    filters->addWidget(m_logins, 1);
    filters->addWidget(query);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(query, &QPushButton::clicked, this, [this] {
        try {
            btnQueryClick();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });

    QStringList names;
    {
        auto users = CreateClientDM<TDMLocalUserProfile>(connection);
        // A run of line breaks counts as one separator: "ANN\r\nBOB\r\n" gives ANN and BOB, with
        // no empty entry at the end.
        names = users->GetUserList(true).split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    }
    names.sort(Qt::CaseInsensitive);
    // Added after the sort and before the names, because btnQueryClick recognises this entry by
    // index 0.
    m_logins->addItem(u'[' + tr("Any") + u']');
    m_logins->addItems(names);
    m_logins->setCurrentIndex(0);
    // The dates must be set before the first query below, which reads them. Opened on the 15th,
    // the form covers the 8th to the 15th, eight calendar days.
    m_from->SetDate(QDate::currentDate().addDays(-7));
    m_to->SetDate(QDate::currentDate());
    btnQueryClick();
}

TLoginExceptionHistoryForm::~TLoginExceptionHistoryForm() = default;

void TLoginExceptionHistoryForm::btnQueryClick()
{
    // Typing into an editable combo box can leave the index at 0, so the text is compared too:
    // index 0 with "ANN" typed in is a query for ANN, not for every login.
    const bool any = m_logins->currentIndex() == 0 && m_logins->currentText() == m_logins->itemText(0);
    const QString login = m_logins->currentText().trimmed().toUpper();
    // Set before the history is checked, so it names the latest request even when no source is
    // there to answer it.
    m_currentQueryUID = any ? tr("All Login Names") : login;
    const QDate from = m_from->Date();
    const QDate to = m_to->Date();
    // The whole To day counts.
    if (!m_history)
        return;
    // A To date of 10 March is passed as 11 March, while a date that is not valid is passed on as
    // a null date. The rows come back by reference to a data set this form does not own.
    DataSet &rows = m_history(QStringLiteral("LoginException"), QStringLiteral("System"), from,
                              to.isValid() ? to.addDays(1) : QDate(), any ? QString() : login);
    // The rows are copied as text so that they can be sorted here without touching the data set.
    struct Row
    {
        QString stamp, login, description;
    };
    std::vector<Row> list;
    for (rows.first(); !rows.eof(); rows.next())
        list.push_back({rows.fieldByName(ReferenceTables::ChangeLogCols::TIME_STAMP).asString(),
                        rows.fieldByName(ReferenceTables::ChangeLogCols::USERID).asString(),
                        rows.fieldByName(ReferenceTables::ChangeLogCols::DESCRIPTION).asString()});
    // Logins run in descending order, and the stable sort keeps the data set's order within a
    // login: BOB 9:00, ANN 9:05, BOB 9:10 becomes BOB 9:00, BOB 9:10, ANN 9:05.
    std::stable_sort(list.begin(), list.end(), [](const Row &a, const Row &b) { return a.login > b.login; });
    // Removing the rows also deletes their items, which the table owns, so results of an earlier
    // query do not pile up.
    m_list->setRowCount(0);
    for (const Row &row : list) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        m_list->setItem(r, 0, new QTableWidgetItem(row.stamp));
        m_list->setItem(r, 1, new QTableWidgetItem(row.login));
        m_list->setItem(r, 2, new QTableWidgetItem(row.description));
    }
    if (list.empty())
        MessagePresenter::instance().showInformation(this, tr("No results found for the search entered."));
}

// ---------------------------------------------------------------------------
// Who is logged in

TfmWhoIsLoggedIn::TfmWhoIsLoggedIn(std::function<QString()> attachedUsers, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_attachedUsers(std::move(attachedUsers))
{
    setObjectName(QStringLiteral("fmWhoIsLoggedIn"));
    setWindowTitle(tr("Who is logged in?"));
    m_users = new QListWidget;
    auto *ok = new QPushButton(tr("OK"));
    // Created stopped; showEvent starts it. The dialog is its parent and deletes it.
    m_timer = new QTimer(this);
    m_timer->setInterval(3000);
    connect(m_timer, &QTimer::timeout, this, &TfmWhoIsLoggedIn::RefreshList);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_users);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

TfmWhoIsLoggedIn::~TfmWhoIsLoggedIn() = default;

// Rebuilds the whole list on each call, so a selected row does not stay selected past the next
// tick. The function given to the constructor must be callable, as it is not checked here.
void TfmWhoIsLoggedIn::RefreshList()
{
    m_users->clear();
    m_users->addItems(m_attachedUsers().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts));
}

void TfmWhoIsLoggedIn::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Read at once, because the timer first fires after a full interval and the list would stay
    // empty for three seconds.
    RefreshList();
    // The list follows logins and logouts while the window is open.
    m_timer->start();
}

// Without the stop, a hidden window would go on asking for the users; the next showEvent starts
// the timer again.
void TfmWhoIsLoggedIn::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    TfmKSBase::hideEvent(event);
}
