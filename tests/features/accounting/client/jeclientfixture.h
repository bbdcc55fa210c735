#pragma once

#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalje.h"

#include "client/clientmodulefixture.h"
#include "recordingconfirm.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <memory>
#include <tuple>
#include <vector>

/**
 * Agency 1's ledger: a bank account (Cash), Sales and Fees, keyed above
 * 2^31 as the entries are, each with a balance row without branch. Entries are seeded by the tests with
 * addEntry; agency 2 holds an account and entries of its own. The journal
 * module reaches its server module in process; dates read as in the United
 * States ("3/31/2026").
 */
class JEClientFixture : public ClientModuleFixture
{
protected:
    static constexpr qint64 Agency = 1;
    static constexpr qint64 OtherAgency = 2;
    static constexpr qint64 Cash = 5000000001;
    static constexpr qint64 Sales = 5000000002;
    static constexpr qint64 Fees = 5000000003;
    static constexpr qint64 OtherCash = 5000000009; ///< agency 2's account

    /// One seeded line: account, debit, credit (whole hundredths; 0 stored empty).
    struct SeedLine
    {
        qint64 glNo;
        qint64 debit;
        qint64 credit;
    };

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        seedLedger();
        connectClient(Agency);
        // Journal entries are the administrator's to keep.
        m_session->SetUserAuthorization(0);
        m_je = CreateClientDM<TDMLocalJE>(m_manager.get(), m_confirm);
    }

    void TearDown() override
    {
        m_je.reset();
        disconnectClient();
        QLocale::setDefault(m_locale);
    }

    static void seedLedger()
    {
        for (const char *table : {"JEDTL", "JE", "GLDETAIL", "GL"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Entry keys above 2^31, where a 32-bit key would break.
        run("alter sequence JENO_GENERATOR restart with 5000000100");
        for (const auto &[glNo, name, agency] : {std::tuple{Cash, "Cash", Agency}, {Sales, "Sales", Agency},
                                                 {Fees, "Fees", Agency}, {OtherCash, "Cash", OtherAgency}}) {
            run(QStringLiteral("insert into GL (GLNO, GLNAME, AGENCY_LINKNO) values (%1, '%2', %3)")
                    .arg(glNo)
                    .arg(QLatin1String(name))
                    .arg(agency));
            run(QStringLiteral("insert into GLDETAIL (GLDETAILNO, GL_LINKNO, GLBRANCH_LINKNO, BALANCE, AGENCY_LINKNO) "
                               "values (gen_id(GLDETAILNO_GENERATOR, 1), %1, null, 0, %2)")
                    .arg(glNo)
                    .arg(agency));
        }
    }

    /// An entry with `lines` (IndexNo 1, 2, ...), posted on `posted` when given; answers its key.
    static qint64 addEntry(int type, const QDate &created, const std::vector<SeedLine> &lines,
                           const char *remarks = "Receipt", const QDate &posted = {}, qint64 agency = Agency)
    {
        const qint64 jeNo = value("select gen_id(JENO_GENERATOR, 1) from RDB$DATABASE").toLongLong();
        run(QStringLiteral("insert into JE (JERECORDNO, JETYPE_LINKNO, CODE, CREATIONDATE, POSTDATE, REMARKS, "
                           "POSTEDBYBRANCH, AGENCY_LINKNO) values (%1, %2, 'DEP', '%3', %4, '%5', 'N', %6)")
                .arg(jeNo)
                .arg(type)
                .arg(created.toString(Qt::ISODate),
                     posted.isValid() ? u'\'' + posted.toString(Qt::ISODate) + u'\'' : QStringLiteral("null"),
                     QLatin1String(remarks))
                .arg(agency));
        int index = 0;
        for (const SeedLine &line : lines) {
            const auto cents = [](qint64 amount) { return amount ? QString::number(amount) : QStringLiteral("null"); };
            run(QStringLiteral("insert into JEDTL (JEDETAILNO, INDEXNO, JERECORD_LINKNO, GL_LINKNO, AMOUNT, "
                               "DEBITAMOUNT, CREDITAMOUNT, REMARKS, AGENCY_LINKNO) values "
                               "(gen_id(JEDTLNO_GENERATOR, 1), %1, %2, %3, %4, %5, %6, 'line %1', %7)")
                    .arg(++index)
                    .arg(jeNo)
                    .arg(line.glNo)
                    .arg(line.debit - line.credit)
                    .arg(cents(line.debit), cents(line.credit))
                    .arg(agency));
        }
        return jeNo;
    }

    /// The stored lines of entry `jeNo` in IndexNo order: "<account name> <debit>/<credit>=<amount>", "-" for empty.
    static QString storedLines(qint64 jeNo)
    {
        return value(QStringLiteral("select list(t, ' | ') from (select G.GLNAME || ' ' || "
                                    "coalesce(cast(D.DEBITAMOUNT as varchar(20)), '-') || '/' || "
                                    "coalesce(cast(D.CREDITAMOUNT as varchar(20)), '-') || '=' || D.AMOUNT t "
                                    "from JEDTL D join GL G on G.GLNO = D.GL_LINKNO where D.JERECORD_LINKNO = %1 "
                                    "order by D.INDEXNO)")
                         .arg(jeNo))
            .toString();
    }

    /// The lines of `lines` as the module holds them, in its order, in the form of storedLines.
    static QString heldLines(DataSet &lines)
    {
        const auto side = [](const Field &field) {
            return field.isNull() ? QStringLiteral("-") : QString::number(field.asCurrency().toCents());
        };
        QStringList held;
        for (lines.first(); !lines.eof(); lines.next())
            held << lines.fieldByName("GLName").asString() + u' ' + side(lines.fieldByName("DebitAmount")) + u'/'
                        + side(lines.fieldByName("CreditAmount")) + u'=' + side(lines.fieldByName("Amount"));
        return held.join(QStringLiteral(" | "));
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    RecordingConfirm m_confirm;
    std::unique_ptr<TDMLocalJE> m_je;
    QLocale m_locale;
};
