#include "features/reference/client/tdmlabelclient.h"

#include "data/dataset/field.h"
#include "features/reference/server/referencecolumns.h"
#include "features/reference/server/tdmlabelserver.h"
#include "util/lookuplist.h"

namespace LabelsCols = ReferenceTables::LabelsCols;

namespace {

const QString LabelNoField = QStringLiteral("LABELNO");
const QString DefaultField = QStringLiteral("DEFAULTLBL");

bool isTrueFlag(const Field &field)
{
    return field.asString() == u'T';
}

// The current row of `rows` as a layout.
TLabelRec labelOf(const DataSet &rows)
{
    const auto text = [&rows](const char *name) { return rows.fieldByName(QLatin1String(name)).asString(); };
    const auto number = [&rows](const char *name) { return rows.fieldByName(QLatin1String(name)).asInteger(); };
    const auto real = [&rows](const char *name) { return rows.fieldByName(QLatin1String(name)).asFloat(); };
    const auto flag = [&rows](const char *name) { return isTrueFlag(rows.fieldByName(QLatin1String(name))); };
    TLabelRec r;
    r.LNo = rows.fieldByName(LabelNoField).asLargeInt();
    r.LName = text("LBLNAME");
    r.LBrand = text("LBLRPPNAME");
    r.LCustom = flag("LBLCUSTOM");
    r.LFields = text("LBLFIELDS");
    r.LAcross = number("LBLACROSS");
    r.LDown = number("LBLDOWN");
    r.HGap = real("HORIZGAP");
    r.VGap = real("VERTGAP");
    r.LWidth = real("LBLWIDTH");
    r.LHeight = real("LBLHEIGHT");
    r.SLeft = real("SPACINGLEFT");
    r.STop = real("SPACINGTOP");
    r.LShape = number("LBLSHAPE");
    r.IsLandscape = flag("ISLANDSCAPE");
    r.LFont = text("FONTNAME");
    r.FSize = number("FONTSIZE");
    r.FBold = flag("FONTBOLD");
    r.FItalic = flag("FONTITALIC");
    r.FUnderline = flag("FONTUNDERLINE");
    r.FColor = text("FONTCOLOR");
    r.FStrikeout = false;
    r.TLeft = real("TEXTLEFT");
    r.TTop = real("TEXTTOP");
    r.PrintBC = flag("PRINTZIPBC");
    r.PrintBlnkFlds = flag("PRINTBLNKFLDS");
    r.SetAsDef = flag("DEFAULTLBL");
    r.UseUpper = flag("USEUPPER");
    r.UseAddr = number("USEADDRESS");
    r.StrtCol = number("STARTCOL");
    r.StrtRow = number("STARTROW");
    r.NoOfCopies = number("NOOFCOPIES");
    return r;
}

} // namespace

TdmLabelClient::TdmLabelClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmLabelClient::~TdmLabelClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmLabelClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmLabelServer>();
}

void TdmLabelClient::LoadLabelRecord(qint64 LabelNo, TLabelRec &R)
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return;
    const Field &number = rows.fieldByName(LabelNoField);
    if (rows.eof() || number.asLargeInt() != LabelNo) {
        if (!rows.locate(LabelNoField, {LabelNo}))
            return;
    }
    R = labelOf(rows);
}

void TdmLabelClient::GetLabelNames(LookupList &L)
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(LabelNoField);
    const Field &name = rows.fieldByName(LabelsCols::LBLNAME);
    for (int row = 0; row < rows.recordCount(); ++row)
        L.add(rows.valueAt(row, name).toString(), rows.valueAt(row, number).toLongLong());
}

qint64 TdmLabelClient::InsertLabel()
{
    DataSet &rows = GetMainQueryDataset();
    const qint64 key = AppendRowWithTempKey(rows, LabelNoField);
    rows.fieldByName(DefaultField).setAsString(QStringLiteral("F"));
    return key;
}

qint64 TdmLabelClient::DefaultLabelNo()
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return -1;
    if (!rows.eof() && isTrueFlag(rows.fieldByName(DefaultField)))
        return rows.fieldByName(LabelNoField).asLargeInt();
    const Field &flag = rows.fieldByName(DefaultField);
    const Field &number = rows.fieldByName(LabelNoField);
    // Read by row, so the cursor (and the bound controls) never move.
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.valueAt(row, flag).toString() == u'T')
            return rows.valueAt(row, number).toLongLong();
    }
    return -1;
}
