// The XML import of a generated document of 10,000 profiles, each with a
// primary e-mail, a phone and an address:
// - the reader and its profile state machine with writers that write nothing,
//   against a plain pass of QXmlStreamReader (pugixml where it is installed)
//   over the same file;
// - the whole import, one transaction per profile, against the same rows
//   inserted through the bare Firebird API with statements prepared once and
//   one transaction per profile.
// - a travel-history import of 10,000 profiles, each with an invoice, a
//   booking and a payment applied to it, against the same rows (the profile,
//   its default address, the invoice, booking, payment and payment detail, and
//   the invoice's closing touch) through the bare Firebird API, prepared once.
// Ends with
//   "ratio xml_import_parse_10k: <reader/plain parse>"
//   "ratio xml_import_profiles_10k: <import/bare inserts>"
//   "ratio xml_import_history_10k: <history import/bare inserts>"
// and the profiles per second of each case. KV_BENCH_PROFILES sets the number of profiles.

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "features/xmlimport/server/importdocumentreader.h"
#include "features/xmlimport/server/profilereader.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmsax.h"
#include "features/xmlimport/server/tdmupdates.h"
#include "features/xmlimport/server/tdmxml.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QXmlStreamReader>

#ifdef KV_HAVE_PUGIXML
#include <pugixml.hpp>
#endif

#include <cstdio>
#include <cstring>

namespace {

// Builds a scratch database and XML documents, then measures the reader alone and two kinds of
// import, each against a leaner counterpart. prepare() runs first: it fills paths(), seeds the
// rows that later inserts refer to and writes the source document that the parse cases read and
// the profile import copies. The four database cases write into the same database and leave their
// rows there, so their key and invoice number ranges are kept apart. The bare cases write their
// rows by hand through BareStatements, so a change in what the import writes has to be repeated in
// their SQL.
constexpr qint64 Agency = 1;

// Filled once by prepare() and read by the cases. The database and the source document both lie
// inside folder, as do the numbered documents that the import cases create.
struct Paths
{
    QString folder;
    QString database;
    QString document;
};

Paths &paths()
{
    static Paths value;
    return value;
}

// Asked again at each use, including in loop conditions, so the environment variable must keep its
// value for the whole run. Otherwise the generated documents and the expected counts would
// disagree.
int profileCount()
{
    return BenchDatabase::sizeFromEnvironment("KV_BENCH_PROFILES", 10'000);
}

QByteArray profileXml(int number)
{
    const QByteArray n = QByteArray::number(number);
    return "<PROFILE><GENERAL><PROFILENO>" + n + "</PROFILENO><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE><NAME>Client "
           + n + " Travel</NAME><INTERFACEID>IF" + n + "</INTERFACEID><ISACTIVE>Y</ISACTIVE></GENERAL>"
           + "<BRANCH><BRANCHNO>1</BRANCHNO></BRANCH>"
           + "<COMMUNICATION><COMMNO>1</COMMNO><COMMTYPENO>3</COMMTYPENO><COMMVALUE>client" + n
           + "@mail.example</COMMVALUE><ISPRIMARY>Y</ISPRIMARY></COMMUNICATION>"
           + "<COMMUNICATION><COMMNO>2</COMMNO><COMMTYPENO>1</COMMTYPENO><COMMVALUE>+1 (212) 555-0100</COMMVALUE>"
             "<ISPRIMARY>Y</ISPRIMARY></COMMUNICATION>"
           + "<ADDRESS><ADDRESS1>" + n + " Main St</ADDRESS1><CITY>Leeds</CITY><ZIP>LS1</ZIP><ADDRINSTANCE>"
             "<ADDRTYPENO>1</ADDRTYPENO></ADDRINSTANCE></ADDRESS></PROFILE>";
}

/// A client with one invoice (numbered from `firstInvoice`), a booking and a payment of its own.
QByteArray historyProfileXml(int number, qint64 firstInvoice)
{
    const QByteArray n = QByteArray::number(number);
    // The invoice number doubles as the payment number. With a first invoice of 1,000,000, profile
    // 1 gets 1000001 for both.
    const QByteArray invoice = QByteArray::number(firstInvoice + number);
    // The amount 1234.50 corresponds to the 123450 hundredths written out in the SQL of
    // BM_BareHistoryInserts. The profile names no bank, branch or vendor; BM_HistoryImport
    // supplies those through its settings.
    return "<PROFILE><GENERAL><PROFILENO>" + n + "</PROFILENO><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE><NAME>Client "
           + n + " Travel</NAME></GENERAL><INVOICE><INVOICENUMBER>" + invoice
           + "</INVOICENUMBER><INVOICETYPE_LINKCODE>S</INVOICETYPE_LINKCODE><ISSUEDATE>2026-06-01T10:00:00</ISSUEDATE>"
             "<BOOKING><TRAVELTYPE>Air</TRAVELTYPE><TOTALFARE>1234.50</TOTALFARE><PAYMENT><PAYMENTNO>"
           + invoice
           + "</PAYMENTNO><PAYMETHOD_LINKNO>1</PAYMETHOD_LINKNO><AMOUNT>1234.50</AMOUNT><BOOKINGAMOUNT>1234.50"
             "</BOOKINGAMOUNT><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE></PAYMENT></BOOKING></INVOICE></PROFILE>";
}

// Writes the profiles one after another, so the document is not held in memory as a whole. The
// file is closed when the function returns, which completes it on disk before the import opens it.
// Failure to open it throws.
void writeHistoryDocument(const QString &path, qint64 firstInvoice)
{
    QFile document(path);
    if (!document.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the document");
    document.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA><VERSION>0.10-117</VERSION>");
    for (int number = 1; number <= profileCount(); ++number)
        document.write(historyProfileXml(number, firstInvoice));
    document.write("</VELORDATA>");
}

// The bare payment insert has this bank number written into its SQL as a plain 7, so both have to
// change together.
constexpr qint64 HistoryBank = 7;
// Lies below the keys the bare cases hand out, which count up from 1,000,000,000 and
// 2,000,000,000, so the vendor's profile number cannot collide with theirs.
constexpr qint64 HistoryVendor = 990'000'000;

void prepare(const QString &folder)
{
    paths() = {folder, folder + QStringLiteral("/xmlimport.fdb"), folder + QStringLiteral("/source.xml")};
    {
        // The inner block ends the attachment, its transaction and its statements before the cases
        // open connections of their own.
        FbAttachment attachment;
        BenchDatabase::createWithoutForcedWrites(attachment, paths().database);
        FbTransaction transaction(attachment);
        // Branch 1 is the one named by the documents, by the history import's settings and by the
        // bare inserts.
        FbStatement branch(attachment, transaction,
                           QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, AGENCY_LINKNO) values (1, "
                                          "'Main', 'M', %1)").arg(Agency));
        branch.execute(transaction);
        // Rows that the history cases refer to: the bank, the vendor and a travel type. The travel
        // type's number 41 is repeated in the bare booking insert, and its name is the target of
        // the "Air=Airline" mapping.
        for (const QString &sql :
             {QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (%1, 'Bank', %2)").arg(HistoryBank).arg(Agency),
              QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'V', "
                             "'Vendor', %2)").arg(HistoryVendor).arg(Agency),
              QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, AGENCY_LINKNO) "
                             "values (41, 1, 'Airline', %1)").arg(Agency)}) {
            FbStatement seed(attachment, transaction, sql);
            seed.execute(transaction);
        }
        // The seed rows have to be committed here, since the cases read them through other
        // connections.
        transaction.commit();
    }
    // This document is written once. Both parse cases read it in place, and the profile import
    // takes a copy per round.
    QFile document(paths().document);
    if (!document.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the document");
    document.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA><VERSION>0.10-117</VERSION>");
    for (int number = 1; number <= profileCount(); ++number)
        document.write(profileXml(number));
    document.write("</VELORDATA>");
}

// Turns the profiles handled in one iteration into a rate. With 10,000 profiles, 2 iterations and
// 5 measured seconds, the result is 4,000 per second.
void countProfiles(benchmark::State &state)
{
    state.counters["profiles_per_second"] =
        benchmark::Counter(double(profileCount()), benchmark::Counter::kIsIterationInvariantRate);
}

/// A run that takes every profile and keeps nothing of what it is told.
class QuietRun : public XmlImport::ProfileRun
{
public:
    // Names the two optional sections that the source document contains. BM_ProfileImport includes
    // the same two, so both cases are set up for the same parts of the document.
    QuietRun() { m_settings.IncludeValues = {TIncludeValue::ivCommunication, TIncludeValue::ivAddress}; }
    const TXmlImportSettings &ImportSettings() const override { return m_settings; }
    bool KspDatabase() const override { return false; }
    bool AcceptsProfile(const QString &, const QString &) const override { return true; }
    void BeginProfile(const QString &) override {}
    void CountProfileError() override {}
    void Log(const QString &) override {}
    QString &RunMessage() override { return m_message; }
    // This and the next accessor hand out references to members, so the run has to outlive the
    // reader that uses them. BM_ReaderParse declares it first for that reason.
    XmlImport::ErrorDocument &ErrorFile() override { return m_errors; }
    XmlImport::ProfileCopy &ProfileCopyFile() override { return m_copy; }
    QString DefaultCountryCode() const override { return {}; }
    QString DefaultAreaCode() const override { return {}; }

private:
    TXmlImportSettings m_settings;
    QString m_message;
    XmlImport::ErrorDocument m_errors;
    XmlImport::ProfileCopy m_copy;
};

/// Writers that write nothing but take each profile, so that the reader runs every section's path.
class NoWriters : public XmlImport::ProfileWriters
{
public:
    void StartTransaction() override {}
    // Counts the commits as profiles. BM_ReaderParse relies on one commit per profile when it
    // compares this count with the number generated.
    void Commit() override { ++profiles; }
    void Rollback() override {}
    void ResetInsertQueries() override {}
    void SaveProfile(XmlImport::ProfileReadState &state) override
    {
        // Leaves the state as it would look after a successful save: the profile is marked for
        // import and has a number for the later sections to link to. The number is the same for
        // all profiles, since no row is stored.
        state.FflgImport = true;
        state.FlstLinkNos.set(QStringLiteral("PROFILENO"), QStringLiteral("1"));
        // The collected elements are dropped here so that those of one section do not run on into
        // the next.
        state.FlstElementParent.clear();
        state.FlstElementChild.clear();
    }
    void SaveCommunications(XmlImport::ProfileReadState &state) override
    {
        // Stands in for the key of a stored communication, and the element list is emptied for the
        // next one.
        state.FlstLinkNos.set(QStringLiteral("COMMNO"), XmlImport::ExistsMarker);
        state.FlstElementList.clear();
    }
    void SaveAddress(XmlImport::ProfileReadState &) override {}
    void EnsureDefaultAddressInstances(XmlImport::ProfileReadState &) override {}
    void InsertProfileTravelCategories(XmlImport::ProfileReadState &) override {}
    void Write(XmlImport::ChildWrite, XmlImport::ProfileReadState &) override {}

    int profiles = 0;
};

void BM_ReaderParse(benchmark::State &state)
{
    for (auto _ : state) {
        // Run, writers, state machine, handler and reader are built anew in each iteration, so the
        // profile count starts from zero. The order matters, as each is handed the ones before it.
        QuietRun run;
        NoWriters writers;
        XmlImport::SAXCHProfile profiles(run, writers);
        XmlImport::ImportDocumentHandler handler(&profiles, nullptr);
        XmlImport::SaxReader reader;
        reader.setContentHandler(&handler);
        QFile document(paths().document);
        document.open(QIODevice::ReadOnly);
        reader.parse(document);
        // A document cut short or a section that stops the reader would give a flattering time, so
        // the count is checked before the result is accepted.
        if (writers.profiles != profileCount())
            state.SkipWithError("not every profile was read");
    }
    countProfiles(state);
}

/// Every element's text collected, as the least a reader of the document must do.
void BM_PlainParse(benchmark::State &state)
{
    for (auto _ : state) {
        int profiles = 0;
#ifdef KV_HAVE_PUGIXML
        // load_file() parses the whole document into a tree. The loops below merely walk that
        // tree, and DoNotOptimize keeps the compiler from dropping the text reads whose results
        // are not used.
        pugi::xml_document document;
        document.load_file(paths().document.toLocal8Bit().constData());
        for (pugi::xml_node profile : document.child("VELORDATA").children("PROFILE")) {
            ++profiles;
            for (pugi::xml_node section : profile.children())
                for (pugi::xml_node node : section.children())
                    benchmark::DoNotOptimize(node.child_value());
        }
#else
        QFile file(paths().document);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&file);
        QString text;
        // atEnd() also becomes true on a parse error, so a broken document ends the loop early and
        // is caught by the count after it.
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                // Each start tag discards what was gathered before, so the text at an end tag
                // belongs to the element opened last.
                text.clear();
                if (reader.name() == u"PROFILE")
                    ++profiles;
                break;
            case QXmlStreamReader::Characters:
                // The reader may deliver one element's text in several pieces, so they are
                // appended rather than assigned.
                text += reader.text();
                break;
            case QXmlStreamReader::EndElement:
                benchmark::DoNotOptimize(text.trimmed());
                break;
            default:
                break;
            }
        }
#endif
        if (profiles != profileCount())
            state.SkipWithError("not every profile was read");
    }
    countProfiles(state);
}

void BM_ProfileImport(benchmark::State &state)
{
    // Session, modules and settings are set up once, outside the timed loop. What the rounds
    // measure is the import, not the connection.
    BenchSession session(QStringLiteral("xmlimport"), paths().database, Agency);
    session.module.SetUserAuthorization(0);
    TdmXml xml(session.module);
    TdmInserts inserts(xml);
    TdmUpdates updates(xml);
    TdmSax sax(session.module, xml, inserts, updates);
    // This is the root name, while the loop supplies the documents as import_1.xml, import_2.xml
    // and so on.
    sax.Settings.XmlRootFile = paths().folder + QStringLiteral("/import.xml");
    sax.Settings.ImportOption = TImportOption::ioInsertAll;
    sax.Settings.IncludeValues = {TIncludeValue::ivCommunication, TIncludeValue::ivAddress};
    // Country code 1 and area code 212 agree with the generated phone number, +1 (212) 555-0100.
    sax.DefPhoneCC = QStringLiteral("1");
    sax.DefPhoneAC = QStringLiteral("212");
    int round = 0;
    for (auto _ : state) {
        // Copying the document is kept out of the measured time. A copy is needed because the
        // import leaves a finished document behind under the extension IMP, and the source has to
        // survive for the next round.
        state.PauseTiming();
        const QString document = paths().folder + QStringLiteral("/import_%1.xml").arg(++round);
        QFile::copy(paths().document, document);
        state.ResumeTiming();
        // A true result alone is not enough: all profiles must have been parsed and none may have
        // failed. With 10,000 generated, 9,999 parsed or a single error marks the case as failed.
        if (!sax.RunImport() || sax.NumProfilesParsed() != profileCount() || sax.NumProfilesWithError() != 0)
            state.SkipWithError(("the import failed: " + sax.ErrorMessage).toStdString().c_str());
        state.PauseTiming();
        // Removes the finished document of this round, again outside the measured time, so the
        // copies do not pile up in the folder.
        QFile::remove(paths().folder + QStringLiteral("/import_%1.IMP").arg(round));
        state.ResumeTiming();
    }
    countProfiles(state);
}

/// Statements prepared once on a bare attachment, each with its one input row, filled by parameter position;
/// release() frees them.
class BareStatements
{
public:
    // Taking the array by reference lets the compiler deduce the number of statements. The status
    // and the attachment must stay alive for as long as the object is used.
    template<std::size_t N>
    BareStatements(Firebird::ThrowStatusWrapper &status, Firebird::IAttachment *attachment, const char *const (&sql)[N])
        : m_status(status), m_count(int(N))
    {
        // A transaction is needed just to prepare. The statements remain valid after its commit
        // and later run in whichever transaction run() is given.
        Firebird::ITransaction *preparing = attachment->startTransaction(&m_status, 0, nullptr);
        for (const char *text : sql) {
            // Length 0 tells Firebird that the text ends at its null character, and 3 is the SQL
            // dialect.
            m_statements.push_back(attachment->prepare(&m_status, preparing, 0, text, 3, 0));
            m_metas.push_back(m_statements.back()->getInputMetadata(&m_status));
            // The row buffer has the length the metadata reports and starts zeroed. Its contents
            // last between runs, so a parameter that does not change needs to be set just once.
            m_rows.emplace_back(m_metas.back()->getMessageLength(&m_status));
        }
        preparing->commit(&m_status);
    }
    /// Frees the statements; before the attachment is detached.
    void release()
    {
        // A prepared statement belongs to its attachment, so this cannot wait until the object
        // goes out of scope, which is after the detach in both callers.
        for (int i = 0; i < m_count; ++i) {
            m_metas[size_t(i)]->release();
            m_statements[size_t(i)]->free(&m_status);
        }
    }

    // Writes eight raw bytes without conversion, so the statement must describe the parameter as a
    // 64-bit integer. s is the statement's position in the array and i the parameter's, both from
    // zero.
    void setKey(int s, unsigned i, ISC_INT64 key)
    {
        *reinterpret_cast<ISC_INT64 *>(field(s, i)) = key;
        setNotNull(s, i);
    }
    void setText(int s, unsigned i, const QByteArray &text)
    {
        // A VARCHAR is a two-byte length followed by the bytes, with no terminator. The text must
        // fit the declared length of the parameter, because the buffer has no more room than that.
        auto *value = reinterpret_cast<paramvary *>(field(s, i));
        value->vary_length = ISC_USHORT(text.size());
        std::memcpy(value->vary_string, text.constData(), size_t(text.size()));
        setNotNull(s, i);
    }
    void setChar(int s, unsigned i, char code)
    {
        char *text = reinterpret_cast<char *>(field(s, i));
        // A CHAR has a fixed length and is padded with blanks. Where the character set makes one
        // character take four bytes, 'C' is stored as C and three blanks.
        std::memset(text, ' ', m_metas[size_t(s)]->getLength(&m_status, i));
        *text = code;
        setNotNull(s, i);
    }
    void run(int s, Firebird::ITransaction *transaction)
    {
        // Sends the row as it stands and expects no result set. Errors arrive as exceptions
        // through the throwing status wrapper, so there is no return value to check.
        m_statements[size_t(s)]->execute(&m_status, transaction, m_metas[size_t(s)], m_rows[size_t(s)].data(), nullptr,
                                         nullptr);
    }

private:
    unsigned char *field(int s, unsigned i)
    {
        // The offset comes from the metadata because the layout of the row depends on the types
        // and alignment of all its parameters.
        return m_rows[size_t(s)].data() + m_metas[size_t(s)]->getOffset(&m_status, i);
    }
    // Firebird reads a null flag beside each value: 0 means a value is present and -1 means NULL.
    void setNotNull(int s, unsigned i)
    {
        *reinterpret_cast<short *>(m_rows[size_t(s)].data() + m_metas[size_t(s)]->getNullOffset(&m_status, i)) = 0;
    }

    Firebird::ThrowStatusWrapper &m_status;
    int m_count;
    std::vector<Firebird::IStatement *> m_statements;
    std::vector<Firebird::IMessageMetadata *> m_metas;
    std::vector<std::vector<unsigned char>> m_rows;
};

/// The rows the import writes for each profile (the profile, its two communications, its address and the
/// instances of address types 1, 2 and 3), inserted with statements prepared once, a transaction per profile.
void BM_BareInserts(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IAttachment *attachment = bareAttach(status, paths().database);
    // The positions in this array are the statement numbers used below: 0 profile, 1
    // communication, 2 address, 3 address instance. Reordering the array or the parameters means
    // renumbering the calls.
    const char *sql[] = {
        "INSERT INTO PROFILE (AGENCY_LINKNO, PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, MODIFYBY, "
        "MODIFYDATETIME, CREATIONDATE, ISACTIVE, UNAPPLIEDBALANCE, PREFERREDVENDOR, BRANCH_LINKNO) VALUES (?, ?, ?, "
        "?, ?, 'IMPORTXML', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 'Y', 0, 'N', 1)",
        "INSERT INTO COMMUNICATION (AGENCY_LINKNO, COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE) "
        "VALUES (?, ?, ?, 'Y', ?, ?)",
        "INSERT INTO ADDRESS (AGENCY_LINKNO, ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, ZIP) VALUES (?, ?, ?, ?, ?, ?)",
        "INSERT INTO ADDRINSTANCE (AGENCY_LINKNO, PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO) VALUES (?, ?, ?, ?)",
    };
    BareStatements bare(status, attachment, sql);
    // Declared outside the timed loop so that the second round goes on with new keys. A profile
    // uses four: the first gets 1,000,000,001, its communications 002 and 003 and its address 004,
    // and the next profile starts at 005.
    ISC_INT64 key = 1'000'000'000;
    // The agency is parameter 0 in all four statements and stays in their buffers, so it is bound
    // once.
    for (int s = 0; s < 4; ++s)
        bare.setKey(s, 0, Agency);
    for (auto _ : state) {
        for (int number = 1; number <= profileCount(); ++number) {
            const QByteArray n = QByteArray::number(number);
            const ISC_INT64 profile = ++key;
            ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
            bare.setKey(0, 1, profile);
            bare.setChar(0, 2, 'C');
            bare.setText(0, 3, "Client " + n + " Travel");
            bare.setText(0, 4, "IF" + n);
            bare.run(0, transaction);
            bare.setKey(1, 2, profile);
            bare.setKey(1, 1, ++key);
            // Type 3 is the e-mail and type 1, below, the phone, as in the generated document.
            bare.setKey(1, 3, 3);
            bare.setText(1, 4, "client" + n + "@mail.example");
            bare.run(1, transaction);
            // Agency and profile are still in the buffer from the first communication. Just the
            // key, the type and the value change for the second.
            bare.setKey(1, 1, ++key);
            bare.setKey(1, 3, 1);
            bare.setText(1, 4, "+1 (212) 555-0100");
            bare.run(1, transaction);
            const ISC_INT64 address = ++key;
            bare.setKey(2, 1, address);
            bare.setKey(2, 2, profile);
            bare.setText(2, 3, n + " Main St");
            bare.setText(2, 4, "Leeds");
            bare.setText(2, 5, "LS1");
            bare.run(2, transaction);
            // The document lists address type 1 alone, but the import adds instances for the other
            // default types, so three rows here point at the one address.
            for (const ISC_INT64 type : {1, 2, 3}) {
                bare.setKey(3, 1, profile);
                bare.setKey(3, 2, type);
                bare.setKey(3, 3, address);
                bare.run(3, transaction);
            }
            transaction->commit(&status);
        }
    }
    // The statements go before the connection they belong to.
    bare.release();
    attachment->detach(&status);
    countProfiles(state);
}

void BM_HistoryImport(benchmark::State &state)
{
    BenchSession session(QStringLiteral("xmlimport"), paths().database, Agency);
    session.module.SetUserAuthorization(0);
    TdmXml xml(session.module);
    TdmInserts inserts(xml);
    TdmUpdates updates(xml);
    TdmSax sax(session.module, xml, inserts, updates);
    TXmlImportSettings &settings = sax.Settings;
    // The rounds read history_1.xml, history_2.xml and so on, built from this root name.
    settings.XmlRootFile = paths().folder + QStringLiteral("/history.xml");
    settings.ImportOption = TImportOption::ioInsertAll;
    settings.IncludeValues = {TIncludeValue::ivTravel};
    // Bank, branch and vendor are not in the generated document. These settings name the rows that
    // prepare() seeded.
    settings.BankNo = QString::number(HistoryBank);
    settings.BranchNo = QStringLiteral("1");
    settings.VendorNo = QString::number(HistoryVendor);
    // The document calls the travel type Air while the seeded row is called Airline, so this entry
    // translates one into the other.
    settings.TravelValues = {QStringLiteral("Air=Airline")};
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // Each round gets a new document with invoice numbers of its own: round 1 starts at
        // 1,000,001 and round 2 at 2,000,001. The ranges stay apart for up to 1,000,000 profiles.
        // Writing it is not part of the measured time.
        writeHistoryDocument(paths().folder + QStringLiteral("/history_%1.xml").arg(round), qint64(round) * 1'000'000);
        state.ResumeTiming();
        if (!sax.RunImport() || sax.NumProfilesParsed() != profileCount() || sax.NumProfilesWithError() != 0) {
            state.SkipWithError(("the import failed: " + sax.ErrorMessage).toStdString().c_str());
            break;
        }
        state.PauseTiming();
        QFile::remove(paths().folder + QStringLiteral("/history_%1.IMP").arg(round));
        state.ResumeTiming();
    }
    countProfiles(state);
}

/// The rows the history import writes for each profile, with statements prepared once, a transaction per
/// profile, and the invoices touched once in a transaction of their own at the end.
void BM_BareHistoryInserts(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IAttachment *attachment = bareAttach(status, paths().database);
    // Statement numbers follow this order: 0 profile, 1 address, 2 address instance, 3 invoice, 4
    // booking, 5 payment, 6 payment detail, 7 the closing touch. Values that are equal for all
    // profiles are written into the SQL and need no binding.
    const char *sql[] = {
        "INSERT INTO PROFILE (AGENCY_LINKNO, PROFILENO, PROFILETYPE_LINKCODE, NAME, MODIFYBY, MODIFYDATETIME, "
        "CREATIONDATE, UNAPPLIEDBALANCE, PREFERREDVENDOR, BRANCH_LINKNO) VALUES (?, ?, 'C', ?, 'IMPORTXML', "
        "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 0, 'N', 1)",
        "INSERT INTO ADDRESS (AGENCY_LINKNO, ADDRESSNO, PROFILE_LINKNO) VALUES (?, ?, ?)",
        "INSERT INTO ADDRINSTANCE (AGENCY_LINKNO, PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO) VALUES (?, ?, ?, ?)",
        "INSERT INTO INVOICE (AGENCY_LINKNO, INVOICENO, CLIENT_LINKNO, INVOICENUMBER, ALTINVOICENUMBER, BRANCH_LINKNO, "
        "INVOICETYPE_LINKCODE, PARTPAYAMT, ISSUEDATE) VALUES (?, ?, ?, ?, ?, 1, 'S', 0, '2026-06-01')",
        "INSERT INTO BOOKING (AGENCY_LINKNO, BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TRAVELTYPE_LINKNO, "
        "TICKETTYPE_LINKNO, TOTALFARE, COMMAMT, TAX1AMT, GSTAMT, FACEVALUE) VALUES (?, ?, ?, ?, 41, 1, 123450, 0, 0, 0, 0)",
        "INSERT INTO PAYMENT (AGENCY_LINKNO, PAYMENTNO, PROFILE_LINKNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, BANK_LINKNO, "
        "AMOUNT, APPEXCR, CONVRATE, EQUIVAMOUNT, ALTCHECKNO) VALUES (?, ?, ?, 1, 1, 7, 123450, 0, 0, 0, ?)",
        "INSERT INTO PAYDTL (AGENCY_LINKNO, PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
        "PROFILETYPE_LINKCODE) VALUES (?, ?, ?, ?, ?, 123450, 'C')",
        "UPDATE INVOICE SET ISSUEDATE = ISSUEDATE WHERE INVOICENO = ? AND AGENCY_LINKNO = ?",
    };
    constexpr int Count = int(std::size(sql));
    BareStatements bare(status, attachment, sql);
    // Starts far above the keys of BM_BareInserts, since both cases write to the same tables. A
    // profile takes six keys here, so the first one uses 2,000,000,001 to 2,000,000,006.
    ISC_INT64 key = 2'000'000'000;
    // The agency comes first in the seven inserts but second in the closing UPDATE, whose first
    // parameter is the invoice, so that one is bound separately.
    for (int s = 0; s < Count - 1; ++s)
        bare.setKey(s, 0, Agency);
    bare.setKey(Count - 1, 1, Agency);
    // Invoice numbers start well above those of the imported documents, which begin at 1,000,001
    // and 2,000,001.
    ISC_INT64 invoiceNumber = 900'000'000;
    for (auto _ : state) {
        std::vector<ISC_INT64> invoices;
        invoices.reserve(size_t(profileCount()));
        for (int number = 1; number <= profileCount(); ++number) {
            const QByteArray n = QByteArray::number(number);
            const ISC_INT64 profile = ++key;
            ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
            bare.setKey(0, 1, profile);
            bare.setText(0, 2, "Client " + n + " Travel");
            bare.run(0, transaction);
            const ISC_INT64 address = ++key;
            bare.setKey(1, 1, address);
            bare.setKey(1, 2, profile);
            bare.run(1, transaction);
            // Three instances share the one address, for the address types 1, 2 and 3.
            for (const ISC_INT64 type : {1, 2, 3}) {
                bare.setKey(2, 1, profile);
                bare.setKey(2, 2, type);
                bare.setKey(2, 3, address);
                bare.run(2, transaction);
            }
            const ISC_INT64 invoice = ++key;
            // Incremented here and used twice, once as a number and once as text for the
            // alternative invoice number.
            const QByteArray invoiceText = QByteArray::number(++invoiceNumber);
            bare.setKey(3, 1, invoice);
            bare.setKey(3, 2, profile);
            bare.setKey(3, 3, invoiceNumber);
            bare.setText(3, 4, invoiceText);
            bare.run(3, transaction);
            const ISC_INT64 booking = ++key;
            bare.setKey(4, 1, booking);
            bare.setKey(4, 2, invoice);
            bare.setKey(4, 3, HistoryVendor);
            bare.run(4, transaction);
            const ISC_INT64 payment = ++key;
            bare.setKey(5, 1, payment);
            bare.setKey(5, 2, profile);
            // The check number is the payment's own key with a minus sign, so it differs for each
            // payment. The first profile's payment gets -2000000005.
            bare.setText(5, 3, "-" + QByteArray::number(payment));
            bare.run(5, transaction);
            // The detail row ties payment, invoice and booking together, so it comes last, when
            // all three keys are known.
            bare.setKey(6, 1, ++key);
            bare.setKey(6, 2, payment);
            bare.setKey(6, 3, invoice);
            bare.setKey(6, 4, booking);
            bare.run(6, transaction);
            transaction->commit(&status);
            // Remembered for the closing touch, which runs after all profiles have been committed.
            invoices.push_back(invoice);
        }
        ITransaction *touching = attachment->startTransaction(&status, 0, nullptr);
        // Setting the issue date to itself changes no value but still makes the database perform
        // an update per invoice, in one transaction for the whole round.
        for (const ISC_INT64 invoice : invoices) {
            bare.setKey(Count - 1, 0, invoice);
            bare.run(Count - 1, touching);
        }
        touching->commit(&status);
    }
    bare.release();
    attachment->detach(&status);
    countProfiles(state);
}

// The parse cases leave nothing behind, so the library may repeat them as often as it likes. The
// database cases add rows in each round and are therefore held to two iterations.
BENCHMARK(BM_ReaderParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileImport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HistoryImport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareHistoryInserts)->Unit(benchmark::kMillisecond)->Iterations(2);

void printRate(const BenchReport::RecordingReporter &reporter, const char *name, const char *ours,
               const char *baseline)
{
    // These are the seconds of one iteration, since a single iteration's profile count is divided
    // by them: 10,000 profiles in 2.5 seconds print as 4000 profiles/s. If either time is not
    // positive, the line is left out, which also avoids a division by zero.
    const double oursSeconds = reporter.seconds(ours);
    const double baselineSeconds = reporter.seconds(baseline);
    if (oursSeconds > 0 && baselineSeconds > 0) {
        std::printf("%s: %.0f profiles/s, baseline %.0f profiles/s\n", name, profileCount() / oursSeconds,
                    profileCount() / baselineSeconds);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The case names passed below have to match the benchmark functions, because the recorded
    // times are looked up by them. Wall time is used so that waiting for the database counts as
    // well as computing.
    return BenchDatabase::runMain(
        argc, argv, prepare,
        [](const BenchReport::RecordingReporter &reporter) {
            printRate(reporter, "xml_import_parse_10k", "BM_ReaderParse", "BM_PlainParse");
            printRate(reporter, "xml_import_profiles_10k", "BM_ProfileImport", "BM_BareInserts");
            reporter.printRatio("xml_import_parse_10k", "BM_ReaderParse", "BM_PlainParse");
            printRate(reporter, "xml_import_history_10k", "BM_HistoryImport", "BM_BareHistoryInserts");
            reporter.printRatio("xml_import_profiles_10k", "BM_ProfileImport", "BM_BareInserts");
            reporter.printRatio("xml_import_history_10k", "BM_HistoryImport", "BM_BareHistoryInserts");
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
}
