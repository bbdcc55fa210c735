/*
 * Supplies the quick view's design as one text constant, which Stored() hands out behind a
 * byte-order mark. The objects are numbered by IndexNo from 0 to 46 without gaps. The credit box
 * and its six texts share Tag=100, while the other objects have 0. Each list view's Fields and
 * Widths run in parallel and are repeated line by line in LISTVIEWSETTINGS, whose Rows must equal
 * its number of lines, now 21. Tops are absolute: a list title and its list take 126 units, as in
 * 416, 542 and 668, so a taller list means moving everything below it.
 */
#include "features/profiles/ui/quickviewdesign.h"

namespace {

// The summary's layout in the section text form: each value right of its caption, the credit box under
// them, each list under its title; the list views bring their field definitions along.
const char DesignText[] = R"design(object : TSDTextExt
    Text='Primary Traveler'
    Left=8
    Top=8
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='PrimaryPassName'
    Tag=0
    IndexNo=0
end

object : TSDTextExt
    Text='«PrimaryPassName»'
    Left=165
    Top=8
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable='PrimaryPassName'
    Tag=0
    IndexNo=1
end

object : TSDTextExt
    Text='Address'
    Left=8
    Top=28
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=2
end

object : TSDTextExt
    Text='«MailingLabelAddress»'
    Left=165
    Top=28
    Width=400
    Height=48
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=3
end

object : TSDTextExt
    Text='«PrimaryPhoneDesc»'
    Left=8
    Top=80
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=4
end

object : TSDTextExt
    Text='«PrimaryPhone»'
    Left=165
    Top=80
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=5
end

object : TSDTextExt
    Text='«PrimaryEmailDesc»'
    Left=8
    Top=100
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=6
end

object : TSDTextExt
    Text='«PrimaryEmail»'
    Left=165
    Top=100
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=7
end

object : TSDTextExt
    Text='«PrimaryWebSiteDesc»'
    Left=8
    Top=120
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=8
end

object : TSDTextExt
    Text='«PrimaryWebSite»'
    Left=165
    Top=120
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=9
end

object : TSDTextExt
    Text='«SpecialDateDesc1»'
    Left=8
    Top=140
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=10
end

object : TSDTextExt
    Text='«SpecialDate1»'
    Left=165
    Top=140
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=11
end

object : TSDTextExt
    Text='Salutation'
    Left=8
    Top=160
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='Salutation'
    Tag=0
    IndexNo=12
end

object : TSDTextExt
    Text='«Salutation»'
    Left=165
    Top=160
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable='Salutation'
    Tag=0
    IndexNo=13
end

object : TSDTextExt
    Text='Interface ID'
    Left=8
    Top=180
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=14
end

object : TSDTextExt
    Text='«InterfaceID»'
    Left=165
    Top=180
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=15
end

object : TSDTextExt
    Text='Primary Agent'
    Left=8
    Top=200
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='PrimaryAgent'
    Tag=0
    IndexNo=16
end

object : TSDTextExt
    Text='«PrimaryAgent»'
    Left=165
    Top=200
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable='PrimaryAgent'
    Tag=0
    IndexNo=17
end

object : TSDTextExt
    Text='Created On'
    Left=8
    Top=220
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='ProfCreateDate'
    Tag=0
    IndexNo=18
end

object : TSDTextExt
    Text='«ProfCreateDate»'
    Left=165
    Top=220
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable='ProfCreateDate'
    Tag=0
    IndexNo=19
end

object : TSDTextExt
    Text='Profile No'
    Left=8
    Top=240
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=20
end

object : TSDTextExt
    Text='«ProfileNo»'
    Left=165
    Top=240
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=0
    IndexNo=21
end

object : TSDTextExt
    Text='Profile ID'
    Left=8
    Top=260
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='ProfileID'
    Tag=0
    IndexNo=22
end

object : TSDTextExt
    Text='«ProfileID»'
    Left=165
    Top=260
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable='ProfileID'
    Tag=0
    IndexNo=23
end

object : TSDTextExt
    Text='Groups'
    Left=8
    Top=280
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='Groups'
    Tag=0
    IndexNo=24
end

object : TSDTextExt
    Text='«ProfGroups»'
    Left=165
    Top=280
    Width=400
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable='Groups'
    Tag=0
    IndexNo=25
end

object : TSDShape
    Left=4
    Top=302
    Width=420
    Height=68
    ShapeType=2
    BrushColor=15790320
    Tag=100
    IndexNo=26
end

object : TSDTextExt
    Text='Credit Limit:'
    Left=8
    Top=306
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=100
    IndexNo=27
end

object : TSDTextExt
    Text='«CreditLimit»'
    Left=165
    Top=306
    Width=250
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=100
    IndexNo=28
end

object : TSDTextExt
    Text='Balance:'
    Left=8
    Top=326
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=100
    IndexNo=29
end

object : TSDTextExt
    Text='«CreditBalance»'
    Left=165
    Top=326
    Width=250
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=100
    IndexNo=30
end

object : TSDTextExt
    Text='Available:'
    Left=8
    Top=346
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable=''
    Tag=100
    IndexNo=31
end

object : TSDTextExt
    Text='«AvailCredit»'
    Left=165
    Top=346
    Width=250
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable=''
    Tag=100
    IndexNo=32
end

object : TSDTextExt
    Text='Remarks'
    Left=8
    Top=376
    Width=150
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='ProfRemarks'
    Tag=0
    IndexNo=33
end

object : TSDTextExt
    Text='«ProfRemarks»'
    Left=165
    Top=376
    Width=680
    Height=32
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=False
    WordWrap=True
    LinkToTable='ProfRemarks'
    Tag=0
    IndexNo=34
end

object : TSDTextExt
    Text='Traveler Details'
    Left=8
    Top=416
    Width=560
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='Passengers'
    Tag=0
    IndexNo=35
end

object : TSDListView
    Caption=Travelers
    Left=8
    Top=434
    Width=840
    Height=100
    MaxRows=0
    TabOrder=0
    TableName=Passengers
    Fields=NAME,TRAVELERID,PASSENGERNO
    Widths=200,120,40
    Tag=0
    IndexNo=36
end

object : TSDTextExt
    Text='Marketing Info (Travel Preferences)'
    Left=8
    Top=542
    Width=560
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='MarkCodes'
    Tag=0
    IndexNo=37
end

object : TSDListView
    Caption=MarkCodes
    Left=8
    Top=560
    Width=840
    Height=100
    MaxRows=0
    TabOrder=0
    TableName=MarkCodes
    Fields=CATEGORY,CODEVALUE,CODE_LINKNO
    Widths=200,200,40
    Tag=0
    IndexNo=38
end

object : TSDTextExt
    Text='Travel History (Last 15 Purchases)'
    Left=8
    Top=668
    Width=560
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='LastXInvoices'
    Tag=0
    IndexNo=39
end

object : TSDListView
    Caption=LastXInvoices
    Left=8
    Top=686
    Width=840
    Height=100
    MaxRows=0
    TabOrder=0
    TableName=LastXInvoices
    Fields=ISSUEDATE,INVOICENUMBER,VENDORNAME,TOTALFARE,INVOICENO
    Widths=90,90,200,90,40
    Tag=0
    IndexNo=40
end

object : TSDTextExt
    Text='Open Reminders (Future Tasks)'
    Left=8
    Top=794
    Width=560
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='OpenReminders'
    Tag=0
    IndexNo=41
end

object : TSDListView
    Caption=OpenReminders
    Left=8
    Top=812
    Width=840
    Height=100
    MaxRows=0
    TabOrder=0
    TableName=OpenReminders
    Fields=ACTDATETIME,SUBJECT,ACTIVITYNO
    Widths=120,300,40
    Tag=0
    IndexNo=42
end

object : TSDTextExt
    Text='Active Res Cards (Current Trips in Planning Stage)'
    Left=8
    Top=920
    Width=560
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='ActiveResCards'
    Tag=0
    IndexNo=43
end

object : TSDListView
    Caption=ActiveResCards
    Left=8
    Top=938
    Width=840
    Height=100
    MaxRows=0
    TabOrder=0
    TableName=ActiveResCards
    Fields=CREATEDATE,DESTINATIONBYREGION,STATUS,RESCARDNO
    Widths=90,200,90,40
    Tag=0
    IndexNo=44
end

object : TSDTextExt
    Text='FF#''s and Credit Cards'
    Left=8
    Top=1046
    Width=560
    Height=16
    Font.Name='Arial'
    Font.Size=8
    Font.Bold=True
    WordWrap=True
    LinkToTable='Cards'
    Tag=0
    IndexNo=45
end

object : TSDListView
    Caption=Cards
    Left=8
    Top=1064
    Width=840
    Height=100
    MaxRows=0
    TabOrder=0
    TableName=Cards
    Fields=CARDTYPE_LINKNO,CCNUMBER,CCNO
    Widths=150,200,40
    Tag=0
    IndexNo=46
end

StrValue:LISTVIEWSETTINGS
    Rows=21
    Text={
    'Passengers;NAME;Name;200;Y'
    'Passengers;TRAVELERID;Traveler ID;120;Y'
    'Passengers;PASSENGERNO;No;40;Y'
    'MarkCodes;CATEGORY;Category;200;Y'
    'MarkCodes;CODEVALUE;Code;200;Y'
    'MarkCodes;CODE_LINKNO;No;40;Y'
    'LastXInvoices;ISSUEDATE;Issue Date;90;Y'
    'LastXInvoices;INVOICENUMBER;Invoice;90;Y'
    'LastXInvoices;VENDORNAME;Vendor;200;Y'
    'LastXInvoices;TOTALFARE;Total Fare;90;Y'
    'LastXInvoices;INVOICENO;No;40;Y'
    'OpenReminders;ACTDATETIME;Date;120;Y'
    'OpenReminders;SUBJECT;Subject;300;Y'
    'OpenReminders;ACTIVITYNO;No;40;Y'
    'ActiveResCards;CREATEDATE;Created;90;Y'
    'ActiveResCards;DESTINATIONBYREGION;Destination;200;Y'
    'ActiveResCards;STATUS;Status;90;Y'
    'ActiveResCards;RESCARDNO;No;40;Y'
    'Cards;CARDTYPE_LINKNO;Card Type;150;Y'
    'Cards;CCNUMBER;Number;200;Y'
    'Cards;CCNO;No;40;Y'
    }
end

IntValue:DESIGNSCREENWIDTH
    Value=1024
end

IntValue:DESIGNSCREENHEIGHT
    Value=768
end
)design";

} // namespace

// Builds a new array on each call, so a caller may change its copy freely. The constant is copied
// up to its terminating zero and must therefore hold no zero byte itself. The literal opens
// directly with the first object, so nothing stands between the mark and the text. The « and »
// around the tokens are not ASCII, which is why the encoding matters here. The result is never
// empty as long as this constant is compiled in.
QByteArray QuickViewDesign::Stored()
{
    // The text form is read as UTF-8 behind its byte-order mark.
    return QByteArrayLiteral("\xEF\xBB\xBF") + QByteArray(DesignText);
}
