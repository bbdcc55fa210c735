// What the invoice window looks up besides the res card: the client's
// travelers for the lines' departments, the bank accounts' currencies and
// the branch's ARC number.

#include "features/accounting/ui/tfminvoice.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/client/tdmlocalbank.h"

// The client's travelers are loaded on the first call that finds a client and at least one line,
// then kept in m_clientTravelers. An empty traveler list counts as loaded too, so it is not
// fetched again.
void TfmInvoice::SetLineDepartments()
{
    if (ProfileNo <= 0 || m_lines->rowCount() == 0)
        return;
    if (!m_clientTravelers) {
        auto profile = CreateClientDM<TdmProfileClient>(m_manager);
        profile->LoadProfile(ProfileNo, false);
        // The client's profile type comes along with the travelers, so it is set only on a call
        // that really loads the profile.
        ClientProfileType = profile->GetMainQueryDataset().fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).asString();
        std::vector<InvoiceDetailRows::ClientTraveler> travelers;
        DataSet &rows = profile->dsPassenger();
        for (rows.first(); !rows.eof(); rows.next())
            travelers.push_back({rows.fieldByName(QStringLiteral("PASSENGERNO")).asLargeInt(),
                                 rows.fieldByName(QStringLiteral("NAME")).asString(),
                                 rows.fieldByName(QStringLiteral("DEPT")).asString()});
        m_clientTravelers = std::move(travelers);
    }
    // The reservation's passengers are read again on each call, unlike the client's travelers, so
    // a changed passenger list reaches the departments.
    const InvoiceDetailRows::NumberedTexts passengers = InvoiceDetailRows::PassengerList(m_rescard.cdsResPass());
    for (int row = 0; row < m_lines->rowCount(); ++row) {
        InvoiceBookingLine &line = m_lines->Line(row);
        line.PassengerDept = InvoiceDetailRows::LineDepartment(line.Travelers, passengers, *m_clientTravelers);
    }
}

// Empty for no bank, and also for a number that is not among the loaded banks.
QString TfmInvoice::BankCurrencyCode(qint64 bankNo)
{
    if (bankNo <= 0)
        return {};
    // One query fetches the currencies of the banks; later calls search the kept list.
    if (!m_bankCurrencies) {
        auto banks = CreateClientDM<TDMLocalBank>(m_manager);
        banks->PrepareQuery();
        banks->RunQuery();
        std::vector<std::pair<qint64, QString>> currencies;
        DataSet &rows = banks->MainCDS();
        for (rows.first(); !rows.eof(); rows.next())
            currencies.emplace_back(rows.fieldByName(QStringLiteral("BankNo")).asLargeInt(),
                                    rows.fieldByName(QStringLiteral("CurrCode")).asString());
        m_bankCurrencies = std::move(currencies);
    }
    for (const auto &[number, currency] : *m_bankCurrencies)
        if (number == bankNo)
            return currency;
    return {};
}

// The number is asked for with the current BranchNo on each call; only the data module is kept.
// Text that is not wholly a positive number gives -1: " 123 " gives 123, while "12-3", "0" and an
// empty text give -1.
qint64 TfmInvoice::ARCNumber()
{
    if (!m_branches)
        m_branches = CreateClientDM<TdmBranchClient>(m_manager);
    bool ok = false;
    const qint64 number = m_branches->GetARCNumber(BranchNo).trimmed().toLongLong(&ok);
    return ok && number > 0 ? number : -1;
}
