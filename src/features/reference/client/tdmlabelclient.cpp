/*
 * Moves label layouts between dataset rows and TLabelRec, and saves, deletes and finds them. Most
 * methods work on the dataset's current row, so locating or inserting has to come before reading
 * or writing fields. Saving and deleting change the local rows first, send them with ApplyUpdates,
 * take them back if that throws and read the layouts again if it succeeds. Two helpers split the
 * writing, so that a save can leave the stored measurements alone.
 */
#include "features/reference/client/tdmlabelclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/server/tdmlabelserver.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

namespace LabelsCols = ReferenceTables::LabelsCols;

namespace {

const QString LabelNoField = LabelsCols::LABELNO;
const QString DefaultField = LabelsCols::DEFAULTLBL;

bool isTrueFlag(const Field &field)
{
    // The comparison is exact: a lower-case 't', an empty text or a null all read as false.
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
    // Set by hand because there is no column to read it from.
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

QString flagOf(bool set)
{
    return set ? QStringLiteral("T") : QStringLiteral("F");
}

// The sheet and label measurements of the current row, which a pre-defined layout may keep.
void writeSheetAndLabel(DataSet &rows, const TLabelRec &r)
{
    // These fields are kept apart from writeTextAndOptions so SaveLabelRecord can skip them; a new
    // measurement column belongs here, and also in labelOf, or it is lost on the next load.
    rows.fieldByName(LabelsCols::LBLACROSS).setAsInteger(r.LAcross);
    rows.fieldByName(LabelsCols::LBLDOWN).setAsInteger(r.LDown);
    rows.fieldByName(LabelsCols::HORIZGAP).setAsFloat(r.HGap);
    rows.fieldByName(LabelsCols::VERTGAP).setAsFloat(r.VGap);
    rows.fieldByName(LabelsCols::SPACINGLEFT).setAsFloat(r.SLeft);
    rows.fieldByName(LabelsCols::SPACINGTOP).setAsFloat(r.STop);
    rows.fieldByName(LabelsCols::ISLANDSCAPE).setAsString(flagOf(r.IsLandscape));
    rows.fieldByName(LabelsCols::LBLWIDTH).setAsFloat(r.LWidth);
    rows.fieldByName(LabelsCols::LBLHEIGHT).setAsFloat(r.LHeight);
    rows.fieldByName(LabelsCols::LBLSHAPE).setAsInteger(r.LShape);
    rows.fieldByName(LabelsCols::NOOFCOPIES).setAsInteger(r.NoOfCopies);
}

// Name, text properties and options of the current row.
void writeTextAndOptions(DataSet &rows, const TLabelRec &r)
{
    rows.fieldByName(LabelsCols::LBLNAME).setAsString(r.LName);
    rows.fieldByName(LabelsCols::LBLRPPNAME).setAsString(r.LBrand);
    // Derived from LBrand, so the record's own LCustom is ignored: "lbCustom" stores 'T', any
    // other brand 'F'.
    rows.fieldByName(LabelsCols::LBLCUSTOM).setAsString(flagOf(r.LBrand == QLatin1String("lbCustom")));
    rows.fieldByName(DefaultField).setAsString(flagOf(r.SetAsDef));
    rows.fieldByName(LabelsCols::LBLFIELDS).setAsString(r.LFields);
    rows.fieldByName(LabelsCols::FONTNAME).setAsString(r.LFont);
    rows.fieldByName(LabelsCols::FONTSIZE).setAsInteger(r.FSize);
    rows.fieldByName(LabelsCols::FONTBOLD).setAsString(flagOf(r.FBold));
    rows.fieldByName(LabelsCols::FONTITALIC).setAsString(flagOf(r.FItalic));
    rows.fieldByName(LabelsCols::FONTUNDERLINE).setAsString(flagOf(r.FUnderline));
    rows.fieldByName(LabelsCols::FONTCOLOR).setAsString(r.FColor);
    rows.fieldByName(LabelsCols::TEXTLEFT).setAsFloat(r.TLeft);
    rows.fieldByName(LabelsCols::TEXTTOP).setAsFloat(r.TTop);
    rows.fieldByName(LabelsCols::USEUPPER).setAsString(flagOf(r.UseUpper));
    rows.fieldByName(LabelsCols::PRINTZIPBC).setAsString(flagOf(r.PrintBC));
    rows.fieldByName(LabelsCols::PRINTBLNKFLDS).setAsString(flagOf(r.PrintBlnkFlds));
    rows.fieldByName(LabelsCols::USEADDRESS).setAsInteger(r.UseAddr);
    rows.fieldByName(LabelsCols::STARTCOL).setAsInteger(r.StrtCol);
    rows.fieldByName(LabelsCols::STARTROW).setAsInteger(r.StrtRow);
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
    // The search is skipped when the cursor is already on the layout. The end of the rows is
    // tested first, because there is no current row to compare there.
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
    // The new row becomes current, so the default flag below and the caller's later writes go to
    // it.
    const qint64 key = AppendRowWithTempKey(rows, LabelNoField);
    rows.fieldByName(DefaultField).setAsString(QStringLiteral("F"));
    return key;
}

qint64 TdmLabelClient::DefaultLabelNo()
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return -1;
    // The current row wins when several are marked: with 4 and 7 both 'T', the answer is 7 while
    // the cursor is on 7, but 4 while it is on an unmarked row.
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

qint64 TdmLabelClient::SaveLabelRecord(const TLabelRec &R, bool isNew, bool textAndOptionsOnly)
{
    DataSet &rows = GetMainQueryDataset();
    if (isNew) {
        // R.LNo is not used for a new layout; the row gets a temporary key, and the final number
        // is looked up after the save.
        InsertLabel();
    } else {
        // Without this stop the edit would change whichever row happened to be current.
        if (!rows.locate(LabelNoField, {R.LNo}))
            throw Exception(QStringLiteral("Error Saving Label: the layout is no longer there."));
        rows.edit();
    }
    // A new row has no stored measurements to keep, so they are written even when
    // textAndOptionsOnly is set.
    if (isNew || !textAndOptionsOnly)
        writeSheetAndLabel(rows, R);
    writeTextAndOptions(rows, R);
    try {
        ApplyUpdates(QStringLiteral("Label"));
    } catch (...) {
        // A row still being edited or inserted is cancelled first; cancelUpdates then drops
        // changes already posted to the local rows. Otherwise the refused layout would stay in the
        // dataset and be sent again with the next save.
        if (rows.state() != DataSetState::Browse)
            rows.cancel();
        rows.cancelUpdates();
        throw;
    }
    RunQuery();
    // The name serves as the key here because the server refuses two layouts with the same name,
    // and a new row's temporary key is not handed on.
    return rows.locate(LabelsCols::LBLNAME, {R.LName}) ? rows.fieldByName(LabelNoField).asLargeInt() : -1;
}

void TdmLabelClient::DeleteLabelRecord(qint64 LabelNo)
{
    DataSet &rows = GetMainQueryDataset();
    // A layout that is not among the loaded rows is passed over without an error, and nothing is
    // sent or read again.
    if (!rows.locate(LabelNoField, {LabelNo}))
        return;
    rows.deleteRow();
    try {
        ApplyUpdates(QStringLiteral("Label"));
    } catch (...) {
        // Brings the deleted row back into the local rows, so they match the database again.
        rows.cancelUpdates();
        throw;
    }
    RunQuery();
}

qint64 TdmLabelClient::LocateLabel(qint64 LabelNo)
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return -1;
    // With layouts 3, 5 and 9 loaded, asking for 4 moves to 9 and answers 9; a caller can tell a
    // miss by comparing the answer with the number asked for.
    if (!rows.locate(LabelNoField, {LabelNo}))
        rows.last();
    return rows.fieldByName(LabelNoField).asLargeInt();
}
