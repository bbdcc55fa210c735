#include "features/reference/client/tdmlabelclient.h"

#include "data/dataset/field.h"
#include "features/reference/server/referencecolumns.h"
#include "features/reference/server/tdmlabelserver.h"
#include "util/lookuplist.h"

namespace LabelsCols = ReferenceTables::LabelsCols;

namespace {

const QString LabelNoField = LabelsCols::LABELNO;
const QString DefaultField = LabelsCols::DEFAULTLBL;

bool isTrueFlag(const Field &field)
{
    return field.asString() == u'T';
}

// The current row of `rows` as a layout.
TLabelRec labelOf(const DataSet &rows)
{
    const auto text = [&rows](ColumnName name) { return rows.fieldByName(name).asString(); };
    const auto number = [&rows](ColumnName name) { return rows.fieldByName(name).asInteger(); };
    const auto real = [&rows](ColumnName name) { return rows.fieldByName(name).asFloat(); };
    const auto flag = [&rows](ColumnName name) { return isTrueFlag(rows.fieldByName(name)); };
    TLabelRec r;
    r.LNo = rows.fieldByName(LabelNoField).asLargeInt();
    r.LName = text(LabelsCols::LBLNAME);
    r.LBrand = text(LabelsCols::LBLRPPNAME);
    r.LCustom = flag(LabelsCols::LBLCUSTOM);
    r.LFields = text(LabelsCols::LBLFIELDS);
    r.LAcross = number(LabelsCols::LBLACROSS);
    r.LDown = number(LabelsCols::LBLDOWN);
    r.HGap = real(LabelsCols::HORIZGAP);
    r.VGap = real(LabelsCols::VERTGAP);
    r.LWidth = real(LabelsCols::LBLWIDTH);
    r.LHeight = real(LabelsCols::LBLHEIGHT);
    r.SLeft = real(LabelsCols::SPACINGLEFT);
    r.STop = real(LabelsCols::SPACINGTOP);
    r.LShape = number(LabelsCols::LBLSHAPE);
    r.IsLandscape = flag(LabelsCols::ISLANDSCAPE);
    r.LFont = text(LabelsCols::FONTNAME);
    r.FSize = number(LabelsCols::FONTSIZE);
    r.FBold = flag(LabelsCols::FONTBOLD);
    r.FItalic = flag(LabelsCols::FONTITALIC);
    r.FUnderline = flag(LabelsCols::FONTUNDERLINE);
    r.FColor = text(LabelsCols::FONTCOLOR);
    r.FStrikeout = false;
    r.TLeft = real(LabelsCols::TEXTLEFT);
    r.TTop = real(LabelsCols::TEXTTOP);
    r.PrintBC = flag(LabelsCols::PRINTZIPBC);
    r.PrintBlnkFlds = flag(LabelsCols::PRINTBLNKFLDS);
    r.SetAsDef = flag(LabelsCols::DEFAULTLBL);
    r.UseUpper = flag(LabelsCols::USEUPPER);
    r.UseAddr = number(LabelsCols::USEADDRESS);
    r.StrtCol = number(LabelsCols::STARTCOL);
    r.StrtRow = number(LabelsCols::STARTROW);
    r.NoOfCopies = number(LabelsCols::NOOFCOPIES);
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
