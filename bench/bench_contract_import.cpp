// The group-contract import from text to applied rows: one contract of 200 details (2 units each) with 10
// item amounts each, read, checked against the contracts already stored, written through the inventory
// client module in process and applied. The baseline parses the same text with QDomDocument and inserts
// the same rows (the inventory, its 2 itinerary legs, 200 details, 2,000 item amounts, 400 units) through
// the bare Firebird OO API (the units come from the database's own detail trigger on both sides), each INSERT
// prepared once before the timing, keys taken in one block from the generators, one transaction per contract.
// Each round imports the contract under a group ID of its own; the set-up checks that both sides write the
// same rows.
// Ends with the line
//   "ratio contract_import_200_details: <import/bare API>"
//
// The database is made anew in a temporary folder on each run.

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/userpermissions.h"
#include "features/inventory/client/groupcontractimport.h"
#include "features/rescards/model/pnr/tvendorinfo.h"

#include <QDomDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr qint64 Vendor = 9001;
constexpr qint64 Provider = 77;
constexpr qint64 OwnDatabase = 1;
// The generator steps in BareKeys spell these sizes out as 200 and 2000, so a change to Details or
// ItemsPerDetail has to be made in that SQL as well.
constexpr int Details = 200;
constexpr int ItemsPerDetail = 10;
constexpr int UnitsPerDetail = 2;

using BenchDatabase::databasePath;

void grantInventoryRights(TBaseDatabaseDataModule &session)
{
    session.KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                         | TSecAccessType::atDelete);
}

struct Session : BenchSession
{
    Session() : BenchSession(QStringLiteral("contractimport"), databasePath(), Agency, grantInventoryRights) {}
};

/// The contract, its group ID to be filled in per round.
const QString &contractText()
{
    // Built once, on the first call, and shared by both sides. The %GROUP% mark is left in place
    // for contractOfRound to fill in.
    static const QString text = [] {
        QString xml = QStringLiteral("<html><body><INVENTORYLIST><INVENTORY><VENDOR><INTERFACEID>SEA1</INTERFACEID>"
                                     "<VENDORNAME>Blue Seas</VENDORNAME></VENDOR><TRAVELCATEGORY>4</TRAVELCATEGORY>"
                                     "<GROUPID>%GROUP%</GROUPID><SERVICEPROVIDERNAME>Aurora</SERVICEPROVIDERNAME>"
                                     "<ITINERARYLIST><ITINERARY><STARTDATE>04022027</STARTDATE><STARTTIME>1700"
                                     "</STARTTIME><STARTCITYNAME>MIAMI</STARTCITYNAME><ENDDATE>04052027</ENDDATE>"
                                     "<ENDCITYNAME>NASSAU</ENDCITYNAME></ITINERARY><ITINERARY><STARTDATE>04052027"
                                     "</STARTDATE><STARTCITYNAME>NASSAU</STARTCITYNAME><ENDDATE>04092027</ENDDATE>"
                                     "<ENDCITYNAME>MIAMI</ENDCITYNAME></ITINERARY></ITINERARYLIST><INVDETAILLIST>");
        for (int d = 1; d <= Details; ++d) {
            // The number d is used twice, so detail 7 reads "Cabin 7" in category "B7".
            xml += QStringLiteral("<INVDETAIL><QUANTITY>%1</QUANTITY><DESCRIPTION>Cabin %2</DESCRIPTION><CATEGORY>"
                                  "B%2</CATEGORY><DECK>7</DECK><ITEMAMOUNTLIST>")
                       .arg(UnitsPerDetail)
                       .arg(d);
            // Item i has a base of 100 + i and a half: 101.50 for the first, 110.50 for the tenth.
            // The last item is a deduction, which makes both sides handle the sign, and the comma
            // in the commission makes them handle thousands separators.
            for (int i = 1; i <= ItemsPerDetail; ++i)
                xml += QStringLiteral("<ITEMAMOUNT><QUANTITY>1</QUANTITY><DESCRIPTION>Item %1</DESCRIPTION>"
                                      "<PLUSMINUS>%2</PLUSMINUS><BASE>%3.50</BASE><TAX>12.25</TAX><COMMISSION>"
                                      "1,010.00</COMMISSION></ITEMAMOUNT>")
                           .arg(i)
                           .arg(i == ItemsPerDetail ? QStringLiteral("-") : QStringLiteral("+"))
                           .arg(100 + i);
            xml += QStringLiteral("</ITEMAMOUNTLIST></INVDETAIL>");
        }
        return xml + QStringLiteral("</INVDETAILLIST></INVENTORY></INVENTORYLIST></body></html>");
    }();
    return text;
}

QString contractOfRound(const char *side, int round)
{
    // Works on a copy, so the shared text keeps its mark. Side "BARE" and round 3 give the group
    // ID "BARE-3"; the side's name keeps the two sides' groups apart although both count rounds
    // from the same numbers.
    QString text = contractText();
    return text.replace(QStringLiteral("%GROUP%"), QStringLiteral("%1-%2").arg(QLatin1String(side)).arg(round));
}

/// The agent's answers: the vendor is known, no group is linked.
class BenchPrompts final : public GroupContractPrompts
{
public:
    bool FindVendor(TVendorInfo &info) override
    {
        // The same number as the PROFILE row that prepareDatabase inserts, so the inventory is
        // linked to a vendor that exists.
        info.VendorNo = Vendor;
        return true;
    }
    // Messages go to the error stream and stay out of the row counts printed on standard output.
    void Inform(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    GroupChoice LinkToGroup() override { return {}; }
    void AddInventoryGroup(const QString &) override {}
};

/// The import on the session's connection, as the import window has it.
struct ClientSide
{
    ClientSide()
    {
        // The manager is connected and given the session's module before the import is built on
        // it.
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        import = std::make_unique<GroupContractImport>(manager, prompts);
        import->SetDocumentsFolder(documents.path());
        import->SetSyncGuidNo(OwnDatabase);
    }
    bool run(int round) { return import->ImportXML(contractOfRound("MODULE", round), Provider); }

    // The order of these members matters. The import is built on the manager and the prompts, and
    // the manager points to the session's module; as members are destroyed in reverse, the import
    // goes first and the session last.
    Session session;
    TDMAppServerClient manager;
    BenchPrompts prompts;
    QTemporaryDir documents;
    std::unique_ptr<GroupContractImport> import;
};

// ---------------------------------------------------------------------------
// The baseline: QDomDocument and the client library's interfaces

/// One INSERT prepared once; every value goes as text, the server converts it.
struct BareInsert
{
    // Bytes reserved for each value in the message; bind cuts longer text to this length.
    static constexpr unsigned ValueLength = 64;

    // Prepares the statement and describes all its inputs anew as nullable VARCHARs, so that one
    // bind serves numbers, dates and text alike. The transaction is needed for the preparation
    // alone; run takes the one to execute in.
    BareInsert(Firebird::ThrowStatusWrapper &status, Firebird::IAttachment *attachment,
               Firebird::ITransaction *transaction, const char *sql)
        : m_status(status)
    {
        using namespace Firebird;
        // A length of 0 tells the API that the SQL ends at its null character; the 3 is the SQL
        // dialect.
        m_statement = attachment->prepare(&status, transaction, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *described = m_statement->getInputMetadata(&status);
        IMetadataBuilder *builder = described->getBuilder(&status);
        const unsigned inputs = described->getCount(&status);
        for (unsigned i = 0; i < inputs; ++i) {
            // The added 1 is the low bit of the type code, which marks the input as nullable.
            // Without it the null flag that bind sets would not count.
            builder->setType(&status, i, SQL_VARYING + 1);
            builder->setLength(&status, i, ValueLength);
            // Inputs the server described as text keep their character set; numbers, dates and the
            // rest are sent with set 0, NONE.
            if (described->getType(&status, i) != SQL_VARYING && described->getType(&status, i) != SQL_TEXT)
                builder->setCharSet(&status, i, 0);
        }
        // The offsets below belong to this rebuilt layout, not to the one the server described, so
        // the same metadata has to go along with the buffer in run.
        m_meta = builder->getMetadata(&status);
        builder->release();
        described->release();
        m_input.resize(m_meta->getMessageLength(&status));
        for (unsigned i = 0; i < inputs; ++i) {
            m_offsets.push_back(m_meta->getOffset(&status, i));
            m_nullOffsets.push_back(m_meta->getNullOffset(&status, i));
        }
    }
    ~BareInsert()
    {
        m_meta->release();
        m_statement->free(&m_status);
    }
    BareInsert(const BareInsert &) = delete;
    BareInsert &operator=(const BareInsert &) = delete;

    // Writes one value into the message buffer, which lives from one run to the next: an input
    // that is not bound again keeps its value from the previous row. Empty text is sent as NULL.
    void bind(unsigned index, const std::string &value)
    {
        // A VARCHAR lies in the buffer as a two-byte length followed by its characters, without a
        // terminator. "B7" is stored as length 2 and two bytes; whatever an earlier, longer value
        // left behind them is ignored.
        auto *text = reinterpret_cast<paramvary *>(m_input.data() + m_offsets[index]);
        const size_t length = std::min<size_t>(value.size(), ValueLength);
        text->vary_length = ISC_USHORT(length);
        std::memcpy(text->vary_string, value.data(), length);
        *reinterpret_cast<short *>(m_input.data() + m_nullOffsets[index]) = value.empty() ? -1 : 0;
    }
    void bind(unsigned index, qint64 value) { bind(index, std::to_string(value)); }
    void run(Firebird::ITransaction *transaction)
    {
        m_statement->execute(&m_status, transaction, m_meta, m_input.data(), nullptr, nullptr);
    }

private:
    Firebird::ThrowStatusWrapper &m_status;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_meta = nullptr;
    std::vector<unsigned char> m_input;
    std::vector<unsigned> m_offsets, m_nullOffsets;
};

// Looks at direct children only. A missing element gives empty text, which bind turns into NULL.
std::string textOf(const QDomElement &parent, const char *name)
{
    return parent.firstChildElement(QString::fromLatin1(name)).text().toStdString();
}

// Reads an amount as whole cents: "1,010.00" loses its comma and becomes 101000. A missing element
// counts as 0.
qint64 cents(const QDomElement &parent, const char *name)
{
    QString text = parent.firstChildElement(QString::fromLatin1(name)).text();
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    // Rounded, not cut off, because the product can fall just below the cent: 1.15 * 100 is
    // slightly less than 115 in binary.
    return qRound64(text.toDouble() * 100);
}

/// "MMDDYYYY" as the server reads a date.
std::string dateOf(const QDomElement &parent, const char *name)
{
    // Cuts by fixed positions, so it needs all eight digits: "04022027" gives "2027-04-02".
    const QString text = parent.firstChildElement(QString::fromLatin1(name)).text();
    return (text.mid(4, 4) + QLatin1Char('-') + text.left(2) + QLatin1Char('-') + text.mid(2, 2)).toStdString();
}

// One connection with its INSERTs and its key query, all prepared in the constructor so that run
// pays only for parsing, binding and executing. Each call of run writes one contract in a
// transaction of its own.
struct BareSide
{
    BareSide()
        : attachment(bareAttach(status, databasePath()))
    {
        // This transaction serves the preparation only. The prepared statements belong to the
        // attachment and outlive its commit, so run can execute them in later transactions.
        Firebird::ITransaction *transaction = start();
        keys = std::make_unique<BareKeys>(status, attachment, transaction);
        inventory = std::make_unique<BareInsert>(
            status, attachment, transaction,
            "insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, GROUPID, SERVICEPROVIDERNAME, "
            "GROUPPULL, STARTDATE, ENDDATE, DURATION, AGENCY_LINKNO) values (?, ?, ?, ?, ?, 'Y', ?, ?, ?, 1)");
        itinerary = std::make_unique<BareInsert>(
            status, attachment, transaction,
            "insert into INVENTORYITIN (INVENTORYITINNO, INVENTORY_LINKNO, SORTNO, STARTDATETIME, STARTCITYNAME, "
            "ENDDATETIME, ENDCITYNAME, AGENCY_LINKNO) values (?, ?, ?, ?, ?, ?, ?, 1)");
        detail = std::make_unique<BareInsert>(
            status, attachment, transaction,
            "insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, DESCRIPTION, CATEGORY, "
            "DECK, PERPERSONBASE, PERPERSONTAX, PERPERSONCOMM, AGENCY_LINKNO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
        item = std::make_unique<BareInsert>(
            status, attachment, transaction,
            "insert into INVENTORYITEMIZE (INVENTORYITEMIZENO, INVENTORYDETAIL_LINKNO, QUANTITY, DESCRIPTION, "
            "PLUSMINUS, BASE, TAX, COMMISSION, SORTNO, AGENCY_LINKNO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
        transaction->commit(&status);
    }
    ~BareSide()
    {
        // The statements are freed while the attachment is still open; after detach there would be
        // no connection left to free them on.
        keys.reset();
        inventory.reset();
        itinerary.reset();
        detail.reset();
        item.reset();
        // An exception must not leave a destructor, as it would end the program, so a failed
        // detach is only reported.
        try {
            attachment->detach(&status);
        } catch (const Firebird::FbException &error) {
            char text[1024];
            master->getUtilInterface()->formatStatus(text, sizeof text, error.getStatus());
            std::fprintf(stderr, "detach: %s\n", text);
        }
        // Disposed of last, since freeing the statements and detaching both report through this
        // status.
        rawStatus->dispose();
    }

    Firebird::ITransaction *start()
    {
        using namespace Firebird;
        // The transaction may write, sees what others have committed by the time of each read,
        // reads the last committed version of a row that someone else is changing, and fails at
        // once on a lock conflict instead of waiting.
        IXpbBuilder *tpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&status, isc_tpb_write);
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_nowait);
        ITransaction *transaction =
            attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
        // The parameter buffer belongs to the builder, so the builder has to live until the
        // transaction has started.
        tpb->dispose();
        return transaction;
    }

    /// The last keys of a block of each generator, taken in one statement.
    struct BareKeys
    {
        BareKeys(Firebird::ThrowStatusWrapper &s, Firebird::IAttachment *attachment, Firebird::ITransaction *t)
            : status(s)
        {
            // Each gen_id moves its generator on by a whole block in one call: 1 inventory, 2
            // legs, 200 details, 2000 item amounts. These steps have to equal the sizes in take,
            // or the keys worked out there would overlap others or leave gaps. Generators stand
            // outside transactions, so a rollback does not give the keys back.
            statement = attachment->prepare(
                &status, t, 0,
                "select gen_id(INVENTORYNO_GENERATOR, 1), gen_id(INVENTORYITINNO_GENERATOR, 2), "
                "gen_id(INVENTORYDETAILNO_GENERATOR, 200), gen_id(INVENTORYITEMIZENO_GENERATOR, 2000) "
                "from RDB$DATABASE",
                3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            meta = statement->getOutputMetadata(&status);
            buffer.resize(meta->getMessageLength(&status));
        }
        ~BareKeys()
        {
            meta->release();
            statement->free(&status);
        }
        /// The first key of each block.
        std::vector<qint64> take(Firebird::ITransaction *t)
        {
            // RDB$DATABASE holds exactly one row, so the query runs without a cursor and its row
            // lands directly in the buffer.
            statement->execute(&status, t, nullptr, nullptr, meta, buffer.data());
            const qint64 sizes[] = {1, 2, Details, Details * ItemsPerDetail};
            std::vector<qint64> first;
            for (unsigned i = 0; i < 4; ++i) {
                qint64 last;
                // Copied byte by byte, which does not depend on how the value is aligned in the
                // buffer.
                std::memcpy(&last, buffer.data() + meta->getOffset(&status, i), sizeof last);
                // gen_id returns the new value of the generator, the last key of the block. If the
                // details generator moves from 400 to 600, the block is 401 to 600, and 600 - 200
                // + 1 gives 401.
                first.push_back(last - sizes[i] + 1);
            }
            return first;
        }
        Firebird::ThrowStatusWrapper &status;
        Firebird::IStatement *statement = nullptr;
        Firebird::IMessageMetadata *meta = nullptr;
        std::vector<unsigned char> buffer;
    };

    // Parses one contract, then writes it from the top down: the inventory, its legs, and each
    // detail with its items, so that a parent row exists before the rows that link to it. Errors
    // of the API come out as Firebird::FbException.
    void run(int round)
    {
        QDomDocument document;
        // The import's own CutContract prepares the text here too, so both sides parse the same
        // part of it.
        if (!document.setContent(GroupContractImport::CutContract(contractOfRound("BARE", round))))
            throw std::runtime_error("the contract does not parse");
        Firebird::ITransaction *transaction = start();
        // One call covers one contract of the benchmark's sizes. The four counters run on through
        // the loops below and are not checked against the ends of their blocks.
        std::vector<qint64> next = keys->take(transaction);
        for (QDomElement contract = document.documentElement().firstChildElement(QStringLiteral("INVENTORY"));
             !contract.isNull(); contract = contract.nextSiblingElement(QStringLiteral("INVENTORY"))) {
            const qint64 inventoryNo = next[0]++;
            // Searches at any depth, which finds the legs inside ITINERARYLIST; the name has to
            // match in full, so the list element itself is not among them.
            const QDomNodeList legs = contract.elementsByTagName(QStringLiteral("ITINERARY"));
            // The inventory starts when its first leg starts and ends when its last leg ends, here
            // 2 April and 9 April. Both rely on the contract having at least one leg, in order of
            // travel.
            const QDomElement first = legs.at(0).toElement();
            const QDomElement last = legs.at(legs.size() - 1).toElement();
            inventory->bind(0, inventoryNo);
            inventory->bind(1, Vendor);
            inventory->bind(2, textOf(contract, "TRAVELCATEGORY"));
            inventory->bind(3, textOf(contract, "GROUPID"));
            inventory->bind(4, textOf(contract, "SERVICEPROVIDERNAME"));
            inventory->bind(5, dateOf(first, "STARTDATE"));
            inventory->bind(6, dateOf(last, "ENDDATE"));
            // A fixed value, not worked out from the dates: 2 to 9 April is eight days with both
            // ends counted. rowsOf does not compare it, so a change of the dates in contractText
            // would not show up there.
            inventory->bind(7, qint64(8));
            inventory->run(transaction);
            for (int l = 0; l < legs.size(); ++l) {
                const QDomElement leg = legs.at(l).toElement();
                itinerary->bind(0, next[1]++);
                itinerary->bind(1, inventoryNo);
                itinerary->bind(2, qint64(l + 1));
                itinerary->bind(3, dateOf(leg, "STARTDATE"));
                itinerary->bind(4, textOf(leg, "STARTCITYNAME"));
                itinerary->bind(5, dateOf(leg, "ENDDATE"));
                itinerary->bind(6, textOf(leg, "ENDCITYNAME"));
                itinerary->run(transaction);
            }
            const QDomNodeList details = contract.elementsByTagName(QStringLiteral("INVDETAIL"));
            for (int d = 0; d < details.size(); ++d)
                writeDetail(details.at(d).toElement(), inventoryNo, next, transaction);
        }
        transaction->commit(&status);
    }

    // One parsed item. The quantity is in hundredths and the amounts are in cents; the amounts
    // stay as the text has them, and the sign is kept apart in minus.
    struct ItemAmount
    {
        qint64 quantity, base, tax, commission;
        bool minus;
        std::string description;
    };

    // Reads all items before it writes anything, because the detail row carries their totals and
    // has to be inserted ahead of them. Takes one key from next[2] and one from next[3] for each
    // item.
    void writeDetail(const QDomElement &element, qint64 inventoryNo, std::vector<qint64> &next,
                     Firebird::ITransaction *transaction)
    {
        const qint64 detailNo = next[2]++;
        qint64 base = 0, tax = 0, commission = 0;
        const QDomNodeList amounts = element.elementsByTagName(QStringLiteral("ITEMAMOUNT"));
        std::vector<ItemAmount> items;
        for (int i = 0; i < amounts.size(); ++i) {
            const QDomElement amount = amounts.at(i).toElement();
            // A quantity of "1" becomes 100. std::stoll throws when the text is empty or not a
            // number, which ends the round.
            ItemAmount read{std::stoll(textOf(amount, "QUANTITY")) * 100, cents(amount, "BASE"), cents(amount, "TAX"),
                            cents(amount, "COMMISSION"), textOf(amount, "PLUSMINUS") == "-",
                            textOf(amount, "DESCRIPTION")};
            const int sign = read.minus ? -1 : 1;
            // Cents times hundredths, so the product is divided by 100 to get back to cents, and
            // only after multiplying, to keep fractions of a quantity. The first item adds 10150 *
            // 100 / 100 = 10150; over the ten items nine bases are added and the tenth, 11050, is
            // taken off, which leaves 83900.
            base += sign * read.base * read.quantity / 100;
            tax += sign * read.tax * read.quantity / 100;
            commission += sign * read.commission * read.quantity / 100;
            items.push_back(std::move(read));
        }
        // The detail's own quantity, not that of an item, because textOf does not look below the
        // direct children. Unlike the item quantities it stays a plain count.
        const qint64 units = std::stoll(textOf(element, "QUANTITY"));
        detail->bind(0, detailNo);
        detail->bind(1, inventoryNo);
        detail->bind(2, units);
        detail->bind(3, textOf(element, "DESCRIPTION"));
        detail->bind(4, textOf(element, "CATEGORY"));
        detail->bind(5, textOf(element, "DECK"));
        detail->bind(6, base);
        detail->bind(7, tax);
        detail->bind(8, commission);
        detail->run(transaction);
        for (size_t i = 0; i < items.size(); ++i) {
            item->bind(0, next[3]++);
            item->bind(1, detailNo);
            item->bind(2, items[i].quantity);
            item->bind(3, items[i].description);
            // A deduction is stored as "F" with its amounts as they were read; the sign has been
            // applied only in the detail's totals.
            item->bind(4, std::string(items[i].minus ? "F" : "T"));
            item->bind(5, items[i].base);
            item->bind(6, items[i].tax);
            item->bind(7, items[i].commission);
            item->bind(8, qint64(i + 1));
            item->run(transaction);
        }
    }

    // Declared in the order in which they depend on each other: the status comes from the master,
    // the wrapper needs the status, and the constructor attaches through the wrapper.
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *rawStatus = master->getStatus();
    Firebird::ThrowStatusWrapper status{rawStatus};
    Firebird::IAttachment *attachment = nullptr;
    std::unique_ptr<BareKeys> keys;
    std::unique_ptr<BareInsert> inventory, itinerary, detail, item;
};

void BM_ContractImport(benchmark::State &state)
{
    // Static, because the library may call this function several times while it settles on the
    // number of iterations, and each round needs a group ID not used before. Round 0 belongs to
    // the check in main, so counting starts at 1.
    static int round = 0;
    ClientSide side;
    // One untimed round first, so that what happens only on a first import is not measured.
    side.run(++round);
    for (auto _ : state) {
        if (!side.run(++round))
            state.SkipWithError("the contract was not imported");
    }
}

void BM_BareDomInsertPrepared(benchmark::State &state)
{
    // Counts on its own; the "BARE" prefix keeps these groups apart from those of the import.
    static int round = 0;
    BareSide side;
    // The same untimed first round as on the other side. Failures here arrive as exceptions, so
    // there is no result to test.
    side.run(++round);
    for (auto _ : state)
        side.run(++round);
}

BENCHMARK(BM_ContractImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDomInsertPrepared)->Unit(benchmark::kMillisecond);

void prepareDatabase(const QString &folder)
{
    // Sets the shared path that Session, BareSide and rowsOf open, so it has to come before any of
    // them.
    databasePath() = folder + QStringLiteral("/contractimport.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    // Sets the sequence to the number the import is given through SetSyncGuidNo, and stores the
    // vendor that BenchPrompts answers with.
    FbScript::run(attachment, QStringLiteral("alter sequence SYNCDBGUIDNO_PTR restart with %1;\n"
                                             "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                             "AGENCY_LINKNO) values (%2, 'V', 'Blue Seas', %3);\ncommit;\n")
                                  .arg(OwnDatabase)
                                  .arg(Vendor)
                                  .arg(Agency));
}

/// The rows the import of group `groupID` holds: inventories/legs/details/item amounts/units.
std::string rowsOf(const char *groupID)
{
    FbAttachment attachment;
    attachment.attach(databasePath(), BenchDatabase::sysdbaLogin());
    FbTransaction transaction(attachment, {.readOnly = true});
    // Returns five counts and the sum of the detail bases as one text, so a single comparison
    // covers them all. The sum catches wrong amounts in the right number of rows. Without details
    // it is NULL, and the whole joined text with it.
    const QString sql =
        QStringLiteral("select (select count(*) from INVENTORY where UPPER(GROUPID) = '%1') || '/' || (select count(*) "
                       "from INVENTORYITIN T join INVENTORY I on I.INVENTORYNO = T.INVENTORY_LINKNO where UPPER(I.GROUPID) "
                       "= '%1') || '/' || (select count(*) from INVENTORYDETAIL D join INVENTORY I on I.INVENTORYNO = "
                       "D.INVENTORY_LINKNO where UPPER(I.GROUPID) = '%1') || '/' || (select count(*) from "
                       "INVENTORYITEMIZE M join INVENTORYDETAIL D on D.INVENTORYDETAILNO = M.INVENTORYDETAIL_LINKNO "
                       "join INVENTORY I on I.INVENTORYNO = D.INVENTORY_LINKNO where UPPER(I.GROUPID) = '%1') || '/' || "
                       "(select count(*) from INVENTORYINSTANCE U join INVENTORYDETAIL D on D.INVENTORYDETAILNO = "
                       "U.INVENTORYDETAIL_LINKNO join INVENTORY I on I.INVENTORYNO = D.INVENTORY_LINKNO where "
                       "UPPER(I.GROUPID) = '%1') || '/' || (select sum(D.PERPERSONBASE) from INVENTORYDETAIL D join "
                       "INVENTORY I on I.INVENTORYNO = D.INVENTORY_LINKNO where UPPER(I.GROUPID) = '%1') from RDB$DATABASE")
            .arg(QLatin1String(groupID));
    FbStatement statement(attachment, transaction, sql);
    statement.execute(transaction);
    statement.next();
    return statement.value(0).toString().toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            // The database has to exist, with its path set, before either side connects.
            prepareDatabase(folder);
            ClientSide module;
            if (!module.run(0))
                throw std::runtime_error("the contract was not imported");
            // Firebird::FbException does not derive from std::exception, so its status is turned
            // into text and thrown on as a runtime_error.
            try {
                BareSide bare;
                bare.run(0);
            } catch (const Firebird::FbException &error) {
                char text[1024];
                Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, error.getStatus());
                throw std::runtime_error(text);
            }
            // Both contracts were committed as round 0 of their side. The IDs are given in
            // capitals because the query compares them with UPPER(GROUPID).
            const std::string ours = rowsOf("MODULE-0"), theirs = rowsOf("BARE-0");
            std::printf("Rows of one contract (inventories/legs/details/item amounts/units/base sum): %s, bare %s\n",
                        ours.c_str(), theirs.c_str());
            if (ours != theirs)
                throw std::runtime_error("the two sides wrote different rows");
        },
        [](const BenchReport::RecordingReporter &reporter) {
            // The two names have to match the registered benchmark functions.
            reporter.printRatio("contract_import_200_details", "BM_ContractImport", "BM_BareDomInsertPrepared");
        },
        BenchReport::RecordingReporter::TimeBase::Processor, BenchReport::Turns::Interleaved);
}
