// Saving a new profile from the quick entry (offscreen form, its client module and the profile server
// module in process), against the same INSERTs through the bare Firebird OO API with the statements
// prepared once. Each save: the profile, its address with 3 address instances, 4 communications,
// 2 special dates, 3 marketing rows and a primary traveler with 2 communications.
// A second pair times the whole of it as the agent meets it: the quick entry made, filled on both pages,
// saved and closed, against a plain Qt form of the same widgets (the same kinds, numbers and list items)
// filled with the same texts and read back into the same INSERTs.
// Ends with the lines "ratio quick_entry_save: <quick entry/bare API>" and
// "ratio quick_entry_plain_form: <quick entry filled and saved/plain form and bare API>".
//
// The database is made anew in a temporary folder on each run.

#include <QLabel>

#include "bareattachment.h"
#include "bareinsert.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/profiles/ui/tfrprofquickentrycomm.h"
#include "features/profiles/ui/tfrprofquickentrymark.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The bare INSERTs carry the agency as a literal 1 in their SQL text, so a change of this constant
// alone would leave the two sides writing to different agencies.
constexpr qint64 Agency = 1;
// Iterations of each of the four cases. A fixed number makes both sides of a ratio add equally
// many profiles, whatever one save costs.
constexpr int Saves = 200;

using BenchDatabase::databasePath;

// Hands out a reference to its own values instead of a copy, so QuickEntry can still change them
// after the object is built, and the object must outlive whatever reads its settings.
class Settings final : public VelorSettingsSource
{
public:
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

/// Every message is answered without a window.
class SilentMessages final : public MessagePresenter
{
public:
    // A message of this kind becomes an exception carrying its text. A form that reports a problem
    // then stops the run with the reason, instead of waiting for an answer or being timed as if
    // nothing had happened.
    void showError(QWidget *, const QString &text) override { throw std::runtime_error(text.toStdString()); }
    void showInformation(QWidget *, const QString &text) override { throw std::runtime_error(text.toStdString()); }
    // Yes to every question lets the form go on with what it was doing, with nobody there to
    // click.
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &) override { return QMessageBox::Yes; }
};

/// The quick entry on a logged-in client of the benchmark's database.
struct QuickEntry
{
    // Builds by hand what a logged-in client would hold: connection, settings, rights, field rules
    // and marketing lists. The cases do this once before their loops, so none of it is timed.
    QuickEntry()
        : session(QStringLiteral("quickentry"), databasePath(), Agency, grantEveryProfileRight)
    {
        manager.Connect();
        // The manager is tied to the session's own database module, which keeps the server side in
        // this process.
        manager.SetLocalDatabaseConnection(&session.module);
        settings.values.defPhoneMarkPerm = 1;
        globalSettings.dmVelorSettings = &settings;
        login.SetAccess(TLoginSecurity::AccessKind::ComProf, TSecAccessTypes(TSecAccessType::atRead) | TSecAccessType::atWrite);
        login.SetProfTabs(TLoginSecurity::ProfileKind::Commercial, ProfileTabTypes::fromBits(0x003E3CFF));
        login.SetLoginName(QStringLiteral("AGENT1"));
        context.connection = &manager;
        context.login = &login;
        context.globalSettings = &globalSettings;
        rules = std::make_unique<TdmProfileMandatoryClient>(&manager);
        // This is a reference into the rules object, so the flags set below are what the form
        // finds through sources.rules. The rules belong to the commercial type, the same kind
        // whose tabs the login is given above; the two have to change together.
        TProfManditoryField &r = rules->GetProfMandatory(TProfType::ptCommercial);
        r.Reset();
        // These are the six fields of the first page that fill() writes through the communication
        // frame and the special date rows: phone, fax, e-mail, web address and two dates.
        for (ProfField field : {ProfField::PrimPhoneNo, ProfField::PrimFAXNo, ProfField::PrimEmailAddr,
                                ProfField::PrimWebAddr, ProfField::SpecialDate1, ProfField::SpecialDate2})
            r.SetFlag(field, QStringLiteral("O"));
        r.Marketing().Add(1, QStringLiteral("O"));
        categories.AddCat(QStringLiteral("Interests"), 1, 1);
        // The codes get the numbers 101, 102 and 103, all in category 1 as added above. entryOf()
        // and PlainQuickEntryForm::entry() write the same three numbers, so a change here has to
        // be made there too.
        for (int i = 1; i <= 3; ++i)
            codes.Add(100 + i, 1, i, 1, QStringLiteral("Code %1").arg(i), QString(), TCheckedState::csNotChecked, 0);
        // The sources, like the context above, keep plain pointers to other members of this
        // object. It must therefore stay where it was built and outlive each form made from it.
        sources.rules = rules.get();
        sources.marketingCategories = &categories;
        sources.marketingCodes = &codes;
        sources.moreFieldCats = &moreCats;
        sources.moreFieldItems = &moreItems;
        // With these defaults fill() can type just the local number. The bare side spells out the
        // result: 555-0101 is stored there as +1 (212) 555-0101.
        sources.commDefaults.countryCode = QStringLiteral("1");
        sources.commDefaults.areaCode = QStringLiteral("212");
    }

    /// A filled form on its traveler page, ready for OK.
    TfmProfQuickEntryDSP *fill(int round)
    {
        // The form is allocated here and handed to the caller, who deletes it after the save. The
        // round number goes into the profile name and the street, so the profiles of one case
        // differ.
        auto *form = TfmBaseProfile::NewProfile<TfmProfQuickEntryDSP>(context, QStringLiteral("C"), sources);
        form->InitializeNewRecord();
        form->edProfileName->setText(QStringLiteral("Northwind %1").arg(round));
        form->edLastName->setText(QStringLiteral("Brown"));
        form->edFirstName->setText(QStringLiteral("Ann"));
        form->edAddress1->setText(QStringLiteral("%1 Harbour Street").arg(round));
        form->cbCity->setCurrentText(QStringLiteral("Port"));
        // The same four values in the same order as PlainEntry::comm: phone, fax, e-mail, web
        // address.
        TfrProfQuickEntryComm *comm = form->Comm();
        comm->edNumberPhone->setText(QStringLiteral("555-0101"));
        comm->edNumberFax->setText(QStringLiteral("555-0102"));
        comm->edEmail->setText(QStringLiteral("info@northwind.example"));
        comm->edWeb->setText(QStringLiteral("northwind.example"));
        for (int row = 1; row <= 2; ++row) {
            const QString n = QString::number(row);
            // The rows' widgets are found by object name, cbMonth1 and edDay1 for the first row.
            // findChild gives null for a name that does not exist, so renaming them in the form
            // breaks this line. Rows 1 and 2 choose indexes 3 and 6, which with day 12 match the
            // 0312 and 0612 of the bare side.
            form->gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth") + n)->setCurrentIndex(row * 3);
            form->gbSpecialDates->findChild<QLineEdit *>(QStringLiteral("edDay") + n)->setText(QStringLiteral("12"));
        }
        // The first group is the one category entered in the rules above. Checking each of its
        // items accounts for the three marketing rows of a save.
        QListWidget *checks = form->Mark()->Groups().Items(0)->CheckListBox();
        for (int i = 0; i < checks->count(); ++i)
            checks->item(i)->setCheckState(Qt::Checked);
        // The first click leaves the profile page for the traveler page, whose fields are filled
        // next. The click that saves is left to the caller, so that it can be timed alone.
        form->NextOKClick();
        form->edTravPhone->setText(QStringLiteral("555-0199"));
        form->edTravEmail->setText(QStringLiteral("ann@northwind.example"));
        return form;
    }

    // Members are destroyed in reverse order, so the session goes last, after the manager that
    // uses its module, and the rules go before the manager they were given.
    BenchSession session;
    TDMAppServerClient manager;
    Settings settings;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    ProfileFormContext context;
    std::unique_ptr<TdmProfileMandatoryClient> rules;
    TMarkCatList categories;
    TMarketingList codes;
    TMoreFieldsCats moreCats;
    TMoreFieldItemsList moreItems;
    QuickEntrySources sources;
};

// Times only the second click, the one that saves. Making and filling the form, checking the
// result and deleting the form all happen while the clock is stopped.
void BM_QuickEntrySave(benchmark::State &state)
{
    SilentMessages messages;
    // The presenter is shared by the whole process and this one lives on the stack, so the
    // previous one is put back before the function returns.
    MessagePresenter *previous = MessagePresenter::setInstance(&messages);
    QuickEntry entry;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TfmProfQuickEntryDSP *form = entry.fill(++round);
        state.ResumeTiming();
        form->NextOKClick();
        state.PauseTiming();
        // Without this check, a click that stored nothing would count as a very fast save.
        if (!form->SaveOccurred())
            state.SkipWithError("the quick entry did not save");
        delete form;
        state.ResumeTiming();
    }
    MessagePresenter::setInstance(previous);
}

/// What the form holds when OK is clicked, as the plain baseline reads it from its widgets.
struct PlainEntry
{
    std::string name;
    std::string lastName;
    std::string firstName;
    std::string address;
    std::string city;
    // In the order phone, fax, e-mail, web address. The position plus one is written as
    // COMMTYPE_LINKNO and as SORTNO, so the order matters.
    std::string comm[4];
    // Month and day as four digits: 0312 is March 12.
    std::string specialDates[2];
    // Numbers of the checked marketing codes, one PROFILEMARKETING row each; with an empty list no
    // such row is written.
    std::vector<std::string> codes;
    std::string travelerPhone;
    std::string travelerEmail;
};

/// The quick entry's INSERTs through the bare API, prepared once on their own attachment.
class BareQuickEntrySave
{
public:
    // Attaches and prepares the nine statements in one transaction. Building the object before a
    // timed loop keeps this cost out of the measurement.
    explicit BareQuickEntrySave(Firebird::ThrowStatusWrapper &status)
        : m_status(status), m_attachment(bareAttach(status, databasePath())),
          m_prepare(m_attachment->startTransaction(&status, 0, nullptr)),
          profile(status, m_attachment, m_prepare,
                  "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, ISACTIVE, "
                  "PREFERREDVENDOR, CREATIONDATE, CREATEBY, MODIFYBY, MODIFYDATETIME, AGENCY_LINKNO) values "
                  "(?, 'C', ?, ?, ?, 'Y', 'N', current_date, ?, ?, current_timestamp, 1)"),
          address(status, m_attachment, m_prepare,
                  "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) values (?, ?, ?, ?, 1)"),
          instance(status, m_attachment, m_prepare,
                   "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values "
                   "(?, ?, ?, 1)"),
          profileComm(status, m_attachment, m_prepare,
                      "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, "
                      "PERMITMARKET, SORTNO, ISVALID, AGENCY_LINKNO) values (?, ?, 'Y', ?, ?, ?, ?, 'Y', 1)"),
          specialDate(status, m_attachment, m_prepare,
                      "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, AGENCY_LINKNO) values "
                      "(?, ?, ?, 1)"),
          marketing(status, m_attachment, m_prepare,
                    "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values "
                    "(?, ?, 'Y', 1)"),
          passenger(status, m_attachment, m_prepare,
                    "insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values "
                    "(?, ?, ?, ?, 1)"),
          link(status, m_attachment, m_prepare,
               "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO) "
               "values (?, ?, 'Y', 0, 1)"),
          travelerComm(status, m_attachment, m_prepare,
                       "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, "
                       "PERMITMARKET, SORTNO, ISVALID, AGENCY_LINKNO) values (?, ?, 'Y', ?, ?, 'N', ?, 'Y', 1)")
    {
        // Firebird's prepared statements belong to the attachment, not to the transaction they
        // were prepared in, so they stay usable after this commit and save() can run them in
        // transactions of its own.
        m_prepare->commit(&status);
    }
    ~BareQuickEntrySave() { m_attachment->detach(&m_status); }
    // A copy would hold the same attachment pointer and detach it a second time.
    BareQuickEntrySave(const BareQuickEntrySave &) = delete;
    BareQuickEntrySave &operator=(const BareQuickEntrySave &) = delete;

    /// One save in its own transaction; keys from `key` on.
    void save(const PlainEntry &e, long long &key)
    {
        // No parameter buffer is passed, so Firebird's default transaction is used. One
        // transaction spans the whole save, so a profile is stored with all its rows or not at
        // all.
        Firebird::ITransaction *transaction = m_attachment->startTransaction(&m_status, 0, nullptr);
        // The key is raised before each use and stays raised for the caller. A save takes eleven:
        // starting at 50,000,000 the profile gets 50,000,001, the address 50,000,002, the
        // communications 3 to 6, the dates 7 and 8, the traveler 9 and its communications 10 and
        // 11. Rows that others refer to are inserted before those that carry their number.
        const std::string profileNo = std::to_string(++key);
        const std::string addressNo = std::to_string(++key);
        profile.run(transaction, {profileNo, e.name, e.lastName, e.firstName, "AGENT1", "AGENT1"});
        address.run(transaction, {addressNo, profileNo, e.address, e.city});
        // Three address types share the one address row, which gives the three address instances
        // of a save.
        for (const char *type : {"1", "2", "3"})
            instance.run(transaction, {profileNo, type, addressNo});
        // Type 1 takes comm[0], type 4 takes comm[3]. The type also serves as the sort number, and
        // only type 2 is written with PERMITMARKET set to Y.
        for (int type = 1; type <= 4; ++type)
            profileComm.run(transaction, {std::to_string(++key), profileNo, std::to_string(type), e.comm[type - 1],
                                   type == 2 ? "Y" : "N", std::to_string(type)});
        for (const std::string &monthDay : e.specialDates)
            specialDate.run(transaction, {std::to_string(++key), profileNo, monthDay});
        for (const std::string &code : e.codes)
            marketing.run(transaction, {profileNo, code});
        const std::string passengerNo = std::to_string(++key);
        // The traveler's full name is last name, slash, first name: Brown/Ann.
        passenger.run(transaction, {passengerNo, e.lastName + '/' + e.firstName, e.lastName, e.firstName});
        link.run(transaction, {profileNo, passengerNo});
        // The sort numbers 5 and 6 go on from the 1 to 4 of the profile's own communications.
        travelerComm.run(transaction, {std::to_string(++key), passengerNo, "2", e.travelerPhone, "5"});
        travelerComm.run(transaction, {std::to_string(++key), passengerNo, "3", e.travelerEmail, "6"});
        // The commit lies inside the timed save, as a save is not finished without it.
        transaction->commit(&m_status);
    }

private:
    // These three must stay declared before the statements: members are initialized in the order
    // of declaration, and each statement is prepared with this status, attachment and transaction.
    Firebird::ThrowStatusWrapper &m_status;
    Firebird::IAttachment *m_attachment;
    Firebird::ITransaction *m_prepare;

public:
    BareInsert profile;
    BareInsert address;
    BareInsert instance;
    BareInsert profileComm;
    BareInsert specialDate;
    BareInsert marketing;
    BareInsert passenger;
    BareInsert link;
    BareInsert travelerComm;
};

// Gives the values as they are stored, with phone numbers and month-days already formatted, so the
// insert-only case pays for no widget and no formatting of input. The texts must stay equal to
// those typed by QuickEntry::fill().
PlainEntry entryOf(int round)
{
    PlainEntry e;
    e.name = "Northwind " + std::to_string(round);
    e.lastName = "Brown";
    e.firstName = "Ann";
    e.address = std::to_string(round) + " Harbour Street";
    e.city = "Port";
    e.comm[0] = "+1 (212) 555-0101";
    e.comm[1] = "+1 (212) 555-0102";
    e.comm[2] = "info@northwind.example";
    e.comm[3] = "northwind.example";
    e.specialDates[0] = "0312";
    e.specialDates[1] = "0612";
    e.codes = {"101", "102", "103"};
    e.travelerPhone = "+1 (212) 555-0199";
    e.travelerEmail = "ann@northwind.example";
    return e;
}

/// Runs `body` with a bare save, turning a Firebird failure into the case's error.
template<typename Body>
void withBareSave(benchmark::State &state, Body body)
{
    using namespace Firebird;
    IStatus *rawStatus = fb_get_master_interface()->getStatus();
    // This wrapper turns an error reported by a Firebird call into an FbException, which is why
    // the calls in BareQuickEntrySave check no result.
    ThrowStatusWrapper status(rawStatus);
    try {
        // Built inside the try block so that a failed attach or prepare is reported like a failed
        // insert. It is also destroyed at the end of the block, which matters because its
        // destructor still uses the status to detach.
        BareQuickEntrySave bare(status);
        body(bare);
    } catch (const FbException &error) {
        char text[1024];
        fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, error.getStatus());
        state.SkipWithError(text);
    }
    // Last on both paths: the status is needed by the detach and, after a failure, by the
    // formatting of the error text.
    rawStatus->dispose();
}

void BM_BareInsertsPrepared(benchmark::State &state)
{
    withBareSave(state, [&](BareQuickEntrySave &bare) {
        // The two bare cases write to the same database from starting keys ten million apart. With
        // eleven keys a save, 200 saves end at 50,002,200, far below the 60,000,000 where the
        // other case begins.
        long long key = 50'000'000;
        int round = 0;
        for (auto _ : state)
            bare.save(entryOf(++round), key);
    });
}

/// The quick entry's two pages built with plain Qt widgets of the same kinds and numbers as the quick entry
/// makes: 109 captions and required-field marks, 54 line edits, 24 combo boxes (14 of them editable, 48 items
/// in all), 9 group boxes, 5 check boxes, 4 buttons, the marketing and more-field lists, the remarks' tool bar
/// and editor, the required-field summary and the two scrolled pages.
struct PlainQuickEntryForm
{
    /// The caption marks the quick entry places beside its fields, beyond the captions themselves.
    static constexpr int RequiredMarks = 29;

    // Adds the stack and the summary to the window first, then fills the stack with the two pages.
    // The three buttons below and the one in the emergency contact box make up the four buttons.
    PlainQuickEntryForm()
    {
        auto *form = new QVBoxLayout(&window);
        auto *body = new QHBoxLayout;
        body->addWidget(&pages, 1);
        body->addWidget(&summary);
        summary.setHeaderHidden(true);
        form->addLayout(body, 1);
        buildProfilePage();
        buildTravelerPage();
        auto *buttons = new QHBoxLayout;
        for (const char *caption : {"Back", "Next", "Cancel"})
            buttons->addWidget(new QPushButton(QLatin1String(caption)));
        form->addLayout(buttons);
    }

    /// The texts and choices the benchmark's agent makes, on both pages.
    void fill(int round)
    {
        name->setText(QStringLiteral("Northwind %1").arg(round));
        lastName->setText(QStringLiteral("Brown"));
        firstName->setText(QStringLiteral("Ann"));
        address->setText(QStringLiteral("%1 Harbour Street").arg(round));
        city->setCurrentText(QStringLiteral("Port"));
        comm[0]->setText(QStringLiteral("555-0101"));
        comm[1]->setText(QStringLiteral("555-0102"));
        comm[2]->setText(QStringLiteral("info@northwind.example"));
        comm[3]->setText(QStringLiteral("northwind.example"));
        for (int row = 0; row < 2; ++row) {
            // Indexes 3 and 6, as in the quick entry. They equal the month numbers because the
            // month list begins with a blank item.
            months[size_t(row)]->setCurrentIndex((row + 1) * 3);
            days[size_t(row)]->setText(QStringLiteral("12"));
        }
        for (int i = 0; i < codes.count(); ++i)
            codes.item(i)->setCheckState(Qt::Checked);
        // Turns to the second page at the same point where the quick entry's first click does.
        pages.setCurrentIndex(1);
        travelerPhone->setText(QStringLiteral("555-0199"));
        travelerEmail->setText(QStringLiteral("ann@northwind.example"));
    }

    /// What OK saves, read from the widgets; phone numbers take the agency's country and area code.
    PlainEntry entry() const
    {
        const auto text = [](const QString &value) { return value.toStdString(); };
        // Does by hand what the quick entry's country and area code defaults are set up for, so
        // both sides store numbers of the same form.
        const auto phone = [](const QLineEdit *line) { return "+1 (212) " + line->text().toStdString(); };
        PlainEntry e;
        e.name = text(name->text());
        e.lastName = text(lastName->text());
        e.firstName = text(firstName->text());
        e.address = text(address->text());
        e.city = text(city->currentText());
        e.comm[0] = phone(comm[0]);
        e.comm[1] = phone(comm[1]);
        e.comm[2] = text(comm[2]->text());
        e.comm[3] = text(comm[3]->text());
        // The month index is padded to two digits and the day is taken as typed: index 3 and day
        // 12 give 0312. The day has to be typed with two digits for the result to have four.
        for (int row = 0; row < 2; ++row)
            e.specialDates[row] = text(QStringLiteral("%1%2")
                                           .arg(months[size_t(row)]->currentIndex(), 2, 10, QLatin1Char('0'))
                                           .arg(days[size_t(row)]->text()));
        // The row is turned into the code number: the first item is 101, the third 103. This
        // relies on the items being in the order in which buildProfilePage() adds them.
        for (int i = 0; i < codes.count(); ++i)
            if (codes.item(i)->checkState() == Qt::Checked)
                e.codes.push_back(std::to_string(101 + i));
        e.travelerPhone = phone(travelerPhone);
        e.travelerEmail = text(travelerEmail->text());
        return e;
    }

    // The stack, the summary and the code list are members that also become children of widgets in
    // this window. Reverse destruction removes them from their parents first; were the window
    // declared after them, it would try to delete objects that were not made with new.
    QWidget window;
    QStackedWidget pages;
    QTreeWidget summary;
    QListWidget codes;
    // These pointers are set while the pages are built and do not own anything: the widgets belong
    // to their Qt parents and live as long as the form.
    QLineEdit *name = nullptr;
    QLineEdit *lastName = nullptr;
    QLineEdit *firstName = nullptr;
    QLineEdit *address = nullptr;
    QComboBox *city = nullptr;
    std::vector<QLineEdit *> comm;
    std::vector<QComboBox *> months;
    std::vector<QLineEdit *> days;
    QLineEdit *travelerPhone = nullptr;
    QLineEdit *travelerEmail = nullptr;

private:
    // Installs the grid as the box's own layout, so widgets added to the grid become children of
    // the box and are deleted with it.
    static QGridLayout *section(QVBoxLayout *page, QWidget *box)
    {
        page->addWidget(box);
        return new QGridLayout(box);
    }
    static QLineEdit *edit(QGridLayout *grid, const char *caption)
    {
        auto *line = new QLineEdit;
        // The row is read once, before the caption is added, because adding the caption raises the
        // row count and would push the field one row lower. An empty grid already reports one row,
        // so the first field lands in row 1.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QLatin1String(caption)), row, 0);
        grid->addWidget(line, row, 1);
        return line;
    }
    static QComboBox *combo(QGridLayout *grid, const char *caption, bool editable, const QStringList &items = {})
    {
        auto *box = new QComboBox;
        box->setEditable(editable);
        box->addItems(items);
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QLatin1String(caption)), row, 0);
        grid->addWidget(box, row, 1);
        return box;
    }
    // The blank first item makes the index equal to the month number, so index 3 is March. Each
    // list has 13 items; three such lists, with the five genders, two date types, one profile type
    // and one branch, make the 48 items.
    static QStringList monthNames()
    {
        QStringList names {QString()};
        for (int m = 1; m <= 12; ++m)
            names << QLocale().monthName(m);
        return names;
    }
    static QVBoxLayout *scrolledPage(QStackedWidget &pages)
    {
        auto *scroll = new QScrollArea;
        auto *page = new QWidget;
        // The layout is put on the page before the page goes into the scroll area, as QScrollArea
        // asks for; the scroll area then owns the page.
        auto *column = new QVBoxLayout(page);
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        pages.addWidget(scroll);
        return column;
    }

    void buildProfilePage()
    {
        QVBoxLayout *page = scrolledPage(pages);
        auto *names = section(page, new QWidget);
        combo(names, "Type", false, {QStringLiteral("Corporate")});
        name = edit(names, "Profile Name");
        combo(names, "Teskar PCC", false);
        lastName = edit(names, "Last");
        firstName = edit(names, "First");
        edit(names, "Middle");
        combo(names, "Courtesy Title", true);
        auto *place = section(page, new QGroupBox);
        address = edit(place, "Address Line 1");
        edit(place, "Address Line 2");
        edit(place, "Apt/Suite");
        combo(place, "Zip Code", true);
        city = combo(place, "City", true);
        combo(place, "State", true);
        edit(place, "Country");
        auto *communications = section(page, new QWidget);
        for (const char *caption : {"Primary Phone", "Primary FAX"}) {
            edit(communications, "+");
            edit(communications, "(");
            // Phone and fax are added here, e-mail and web address in the next loop, which gives
            // the order that fill() and entry() index as 0 to 3.
            comm.push_back(edit(communications, caption));
            combo(communications, "Description", true);
            communications->addWidget(new QCheckBox(QStringLiteral("Agrees to receive marketing")));
        }
        for (const char *caption : {"Primary E-mail", "Web Site"}) {
            comm.push_back(edit(communications, caption));
            combo(communications, "Description", true);
        }
        communications->addWidget(new QCheckBox(QStringLiteral("Agrees to receive marketing material")));
        auto *misc = section(page, new QWidget);
        for (const char *caption : {"Interface ID", "Membership ID", "Agent", "Group", "Credit Limit", "Discount",
                 "Account No", "Tax ID", "Primary Agent", "Service Provider"})
            edit(misc, caption);
        combo(misc, "Branch", false, {QStringLiteral("Main")});
        combo(misc, "Referred By", true);
        auto *dates = section(page, new QGroupBox);
        for (int row = 1; row <= 2; ++row) {
            // Month and day are appended together in each pass, so the same index in both vectors
            // means the same special date.
            months.push_back(combo(dates, "Special Date", false, monthNames()));
            days.push_back(edit(dates, "Day"));
            edit(dates, "Year");
            combo(dates, "Type", false, {QStringLiteral("Birthday")});
        }
        auto *marketing = section(page, new QGroupBox);
        for (int i = 1; i <= 3; ++i) {
            // Passing the list to the constructor appends the item and makes the list its owner.
            auto *item = new QListWidgetItem(QStringLiteral("Code %1").arg(i), &codes);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        marketing->addWidget(&codes);
        // The more-field list stays empty, like the more-field categories and items that
        // QuickEntry hands to its form.
        section(page, new QGroupBox)->addWidget(new QListWidget);
        auto *remarks = section(page, new QGroupBox(QStringLiteral("Profile Remarks")));
        auto *tools = new QToolBar;
        for (const char *caption : {"Cut", "Copy", "Paste", "Bold", "Italic", "Underline"})
            tools->addAction(QLatin1String(caption));
        remarks->addWidget(tools);
        remarks->addWidget(new QTextEdit);
        section(page, new QGroupBox(QStringLiteral("Agency Remarks")))->addWidget(new QLabel);
        // The marks take column 2, which edit() and combo() leave free. They come last because
        // they stretch the grid to 29 rows, and a field added afterwards would land below them.
        // With 78 captions of edits and combo boxes and two blank labels they make 109.
        for (int i = 0; i < RequiredMarks; ++i)
            names->addWidget(new QLabel(QStringLiteral("*")), i, 2);
    }

    void buildTravelerPage()
    {
        QVBoxLayout *page = scrolledPage(pages);
        auto *fields = section(page, new QWidget);
        fields->addWidget(new QLabel, 0, 0);
        combo(fields, "Courtesy Title", true);
        combo(fields, "Teskar PCC", false);
        for (const char *caption : {"First Name", "Middle Name", "Last Name", "+", "("})
            edit(fields, caption);
        // Kept for fill() and entry(), unlike the other edits of this page, which stay empty and
        // are there for their cost.
        travelerPhone = edit(fields, "Primary Phone");
        combo(fields, "Description", true);
        fields->addWidget(new QCheckBox(QStringLiteral("Agrees to receive marketing calls")));
        travelerEmail = edit(fields, "Primary E-mail");
        combo(fields, "Description", true);
        fields->addWidget(new QCheckBox(QStringLiteral("Agrees to receive marketing material")));
        combo(fields, "Gender", false,
              {QString(), QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Unspecified"),
               QStringLiteral("Undisclosed")});
        combo(fields, "Citizenship", true);
        auto *birthday = section(page, new QGroupBox(QStringLiteral("Birthdate")));
        combo(birthday, "Month", false, monthNames());
        edit(birthday, "Day");
        edit(birthday, "Year");
        auto *more = section(page, new QWidget);
        combo(more, "Relationship to Profile", true);
        for (const char *caption : {"Department", "Salutation/Nickname", "Associate ID", "Redress Number",
                 "Known Traveler Number"})
            edit(more, caption);
        auto *passport = section(page, new QGroupBox(QStringLiteral("Primary Passport")));
        for (const char *caption : {"Number", "Expires", "Country", "Issued In", "Issued On"})
            edit(passport, caption);
        auto *emergency = section(page, new QGroupBox(QStringLiteral("Emergency Contact")));
        for (const char *caption : {"Name", "Relationship", "Phone", "E-mail", "Misc"})
            edit(emergency, caption);
        emergency->addWidget(new QPushButton(QStringLiteral("...")));
    }
};

// The form is made and destroyed within each iteration, so both are timed, as they are for the
// quick entry. Only the attachment and the prepared statements are set up beforehand.
void BM_PlainFormAndInserts(benchmark::State &state)
{
    withBareSave(state, [&](BareQuickEntrySave &bare) {
        long long key = 60'000'000;
        int round = 0;
        for (auto _ : state) {
            PlainQuickEntryForm form;
            form.fill(++round);
            // The values are read back from the widgets rather than taken from entryOf(), so this
            // case also pays for collecting the input.
            bare.save(form.entry(), key);
        }
    });
}

/// The quick entry as the agent meets it: the form made, filled on both pages, saved with OK and closed.
void BM_QuickEntryFillAndSave(benchmark::State &state)
{
    SilentMessages messages;
    MessagePresenter *previous = MessagePresenter::setInstance(&messages);
    QuickEntry entry;
    // Starting at 1000 names the profiles Northwind 1001 to 1200, apart from the 1 to 200 that
    // BM_QuickEntrySave stores through the same module.
    int round = 1000;
    for (auto _ : state) {
        TfmProfQuickEntryDSP *form = entry.fill(++round);
        form->NextOKClick();
        if (!form->SaveOccurred())
            state.SkipWithError("the quick entry did not save");
        // Deleted with the clock running: closing the form is part of what this case measures.
        delete form;
    }
    MessagePresenter::setInstance(previous);
}

// The function names become the benchmark names, and main() looks up the results by these strings,
// so a renamed case must be renamed there too.
BENCHMARK(BM_QuickEntrySave)->Iterations(Saves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInsertsPrepared)->Iterations(Saves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickEntryFillAndSave)->Iterations(Saves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFormAndInserts)->Iterations(Saves)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this has to be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window positions the form keeps go to the run's own folder, not the user's.
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path() + QStringLiteral("/config")));
    QApplication app(argc, argv);
    // The plain form takes its month names from the default locale. Fixing it makes them English
    // on every machine, so the widgets hold the same texts in each run.
    QLocale::setDefault(QLocale::c());
    if (!BenchReport::start(argc, argv))
        return 1;
    if (!BenchDatabase::prepareInFolder(folder, [&] {
            // The path is set before anything is built from it: both the session of the quick
            // entry and the bare attachment read databasePath() when their cases start.
            databasePath() = folder.path() + QStringLiteral("/quickentry.fdb");
            FbAttachment attachment;
            BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
        }))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Each ratio divides the first case by the second, so a value above 1 means that the quick
    // entry takes longer than its baseline.
    reporter.printRatio("quick_entry_save", "BM_QuickEntrySave", "BM_BareInsertsPrepared");
    reporter.printRatio("quick_entry_plain_form", "BM_QuickEntryFillAndSave", "BM_PlainFormAndInserts");
    return 0;
}
