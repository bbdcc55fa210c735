#include "features/pnrimport/client/gdshosts.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QString>

#include <memory>

// The DIR message's text form: a field read, set again and added keeps the text's order, and the
// message owns its fields once the text it read is gone.
TEST(TextDirMessageTest, fields_read_set_and_added_come_back_in_the_texts_order)
{
    TextDirMessage message;
    {
        QString text = QStringLiteral("PNR.H=ABC123\r\n\r\nPNR.NA.SIZE=2\n PNR.NA[0].NS.S = SMITH\nPNR.H=XYZ789");
        ASSERT_TRUE(message.Deserialize(text));
        text.fill(u'#'); // the caller's text changes after the read
    }
    EXPECT_EQ(message.Get(QStringLiteral("PNR.H")), QStringLiteral("XYZ789")) << "a repeated path keeps its last value";
    EXPECT_EQ(message.Get(QStringLiteral("PNR.NA[0].NS.S")), QStringLiteral(" SMITH"));
    EXPECT_TRUE(message.Has(QStringLiteral("PNR.NA.SIZE")));
    EXPECT_FALSE(message.Has(QStringLiteral("PNR.NA[1].NS.S")));
    EXPECT_TRUE(message.Get(QStringLiteral("PNR.NA[1].NS.S")).isEmpty());

    message.Set(QStringLiteral("PNR.NA.SIZE"), QStringLiteral("3"));
    QString added = QStringLiteral("PNRQ.P");
    message.Set(added, QStringLiteral("   ABC123.N"));
    added.fill(u'#');
    for (int i = 0; i < 50; ++i) // enough fields set to move the list of set texts more than once
        message.Set(QStringLiteral("PNRQ.X%1").arg(i), QString::number(i));
    message.Set(QStringLiteral("PNRQ.P"), QStringLiteral("   DEF456.N"));

    const QString serialized = message.Serialize();
    EXPECT_TRUE(serialized.startsWith(QStringLiteral("PNR.H=XYZ789\nPNR.NA.SIZE=3\nPNR.NA[0].NS.S= SMITH\n"
                                                     "PNRQ.P=   DEF456.N\nPNRQ.X0=0\nPNRQ.X1=1\n")))
        << serialized.left(120).toStdString();
    EXPECT_TRUE(serialized.endsWith(QStringLiteral("\nPNRQ.X49=49")));

    TextDirMessage again;
    ASSERT_TRUE(again.Deserialize(serialized));
    EXPECT_EQ(again.Serialize(), serialized);
}

TEST(TextDirMessageTest, a_text_without_fields_or_with_a_line_that_is_no_field_is_refused)
{
    for (const char *text : {"", "\n \n", "PNR.H", "=ABC", "PNR.H=ABC\nNOFIELD"}) {
        TextDirMessage message;
        EXPECT_FALSE(message.Deserialize(QString::fromLatin1(text))) << text;
    }
}

// The Amadeus stand-in: each collection counts up to its highest index, whatever the order of the lines;
// a line whose index is no number from 0 to 9999 is a property without an element.
TEST(TextAmadeusHostTest, collections_count_their_elements_and_properties_read_by_name)
{
    TextAmadeusHost host(QStringLiteral("Header.RecordLocator=ABC123\r\n"
                                        "AirSegments[1].Airline=LH\n"
                                        "AirSegments[0].Airline=AC\n"
                                        "AirSegments[0].Text=HK1 AC 123Y=X\n"
                                        "NameElements[ 2].LastName=SMITH\n"
                                        "Remarks[10000].Text=TOO FAR\n"
                                        "Odd[x].Text=NO NUMBER\n"
                                        "AirSegments[0].Empty=\n"),
                         {{QStringLiteral("TQT/T1"), QStringLiteral("TST00001")}});
    EXPECT_EQ(host.HeaderRecordLocator(), QStringLiteral("ABC123"));
    EXPECT_EQ(host.ElementCount(QStringLiteral("AirSegments")), 2);
    EXPECT_EQ(host.ElementCount(QStringLiteral("NameElements")), 3) << "an index with a blank is read as a number";
    EXPECT_EQ(host.ElementCount(QStringLiteral("Remarks")), 0);
    EXPECT_EQ(host.ElementCount(QStringLiteral("Odd")), 0);
    EXPECT_EQ(host.ElementCount(QStringLiteral("HotelSegments")), 0);

    EXPECT_EQ(host.Property(QStringLiteral("AirSegments"), 1, QStringLiteral("Airline")), QStringLiteral("LH"));
    EXPECT_EQ(host.Property(QStringLiteral("AirSegments"), 0, QStringLiteral("Text")), QStringLiteral("HK1 AC 123Y=X"));
    EXPECT_TRUE(host.Property(QStringLiteral("AirSegments"), 0, QStringLiteral("Empty")).isEmpty());
    EXPECT_THROW(host.Property(QStringLiteral("AirSegments"), 1, QStringLiteral("Text")), AmadeusPropertyError);
    EXPECT_THROW(host.Property(QStringLiteral("AirSegments"), -1, QStringLiteral("Airline")), AmadeusPropertyError);

    EXPECT_EQ(host.Send(QStringLiteral("TQT/T1")), QStringLiteral("TST00001"));
    EXPECT_TRUE(host.Send(QStringLiteral("TQT/T2")).isEmpty());
    EXPECT_EQ(host.Sent(), QStringList({QStringLiteral("TQT/T1"), QStringLiteral("TQT/T2")}));
}
