/*
 * Converts one web services itinerary twice: to booking text that is read back into a model, and
 * straight into a model with the parser. Both models are reduced to lines of text and must agree,
 * so the written booking loses none of the values the lines show.
 */
#include "features/pnrimport/server/tdmserverteskarpnr.h"
#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/pnrrescardxml.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/suppliers/client/tidewirexml.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

TEST(TeskarWsBooking, the_supplier_booking_of_a_web_services_itinerary_reads_back_to_the_same_booking)
{
    QFile file(QStringLiteral(KV_PNR_FIXTURES "/teskar_ws_itinerary.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TdmServerTeskarPNR module;
    const QString booking = module.ParseTeskarWebServicesXmlToTidewireXml(QString::fromUtf8(file.readAll()),
                                                                          QStringLiteral("US"), {}, {}, {},
                                                                          QStringLiteral("XG"), 2);
    ASSERT_TRUE(booking.startsWith(QStringLiteral("<RESCARDLIST><RESCARD>")));
    TPnrRescard model;
    QFile again(QStringLiteral(KV_PNR_FIXTURES "/teskar_ws_itinerary.xml"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Repeats the values given to the module above, US, XG and 2. With other settings the two
    // models could differ for a reason that has nothing to do with the booking text.
    TeskarWsSettings settings;
    settings.Tax1Code = QStringLiteral("US");
    settings.GSTCode = QStringLiteral("XG");
    settings.CountryCode = 2;
    TParsePNRFuncs(settings).ParseTeskarWebServicesXml(QString::fromUtf8(again.readAll()), model);

    TPnrRescard back;
    // The reader works on a copy, so booking stays as the module wrote it.
    QString text = booking;
    const TNewRescardDefaults defaults;
    ASSERT_TRUE(TidewireFuncs::ReadTidewireXml(back, text, false, false, 0, 1, nullptr, defaults));
    // The reader fills in what an import derives (durations, each provider's travelers); what was written stays.
    const auto summary = [](const TPnrRescard &rescard) {
        QStringList lines;
        for (const TPnrReservation &r : rescard.Reservations) {
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(r.ResType)
                         .arg(r.VendorCode, r.ConfirmationNumber, r.Status)
                         .arg(r.TotalBase)
                         .arg(r.TotalClientGST)
                         .arg(r.TotalCommission);
            for (const TPnrProvider &p : r.Providers) {
                lines << QStringLiteral("  %1 %2 %3").arg(p.ServiceProviderCode, p.Description, p.InvoiceRemarks);
                for (const TPnrSegment &segment : p.Segments) {
                    // A segment with neither time gives no line, so one that exists in only one of
                    // the models does not count as a difference.
                    if (segment.StartDateTime.isValid() || segment.EndDateTime.isValid())
                        lines << QStringLiteral("    ") + segment.StartDateTime.toString(u"yyyy-MM-dd HH:mm") + u' ' +
                                     segment.EndDateTime.toString(u"yyyy-MM-dd HH:mm");
                }
            }
        }
        return lines.join(u'\n');
    };
    // Comparing text instead of objects makes a failure show the lines that differ.
    EXPECT_EQ(summary(back), summary(model));
}
