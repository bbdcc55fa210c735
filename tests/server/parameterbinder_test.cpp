/*
 * Checks how ParameterBinder fills a statement's named parameters from a dataset row, from request
 * parameters and from values bound while SQL is built, and when it puts in its own agency number.
 * The tests are mostly case tables: untyped parameters are made, one bind runs, and the outcome is
 * compared as text. A shared edited row holds different loaded and current values, so the result
 * shows which of them was read.
 */
#include "server/parameterbinder.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"
#include "server/sqlmacros.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Differs from the agency in the row (9) and in the request (2), so the bound value shows where it
// came from.
const qint64 BinderAgency = 4;

/// Untyped parameters of the names in the comma list, as a statement's text makes them.
Params statementParams(const QString &names)
{
    Params params;
    // Names are split at commas and not trimmed, so the lists given here have no spaces.
    for (const QString &name : names.split(u',', Qt::SkipEmptyParts))
        params.createParam(ftUnknown, name);
    return params;
}

// Writes the parameters in list order as name=value pairs. NULL is spelled out, so a parameter
// left unbound reads differently from one holding an empty string.
QString paramValuesText(const Params &params)
{
    QStringList entries;
    for (int i = 0; i < params.count(); ++i) {
        const Param &param = params.at(i);
        entries << param.name() + u'=' + (param.isNull() ? QStringLiteral("<NULL>") : param.asString());
    }
    return entries.join(u',');
}

/// One loaded row (ID 1, NAME "Ann", NOTE "x", QTY 3, agency 9) edited to NAME "Bo" and NOTE NULL.
struct ChangedRow
{
    DataSet data;

    ChangedRow()
    {
        FieldDefs defs;
        defs.add("ID", ftLargeint);
        defs.add("NAME", ftString, 20);
        defs.add("NOTE", ftString, 20);
        defs.add("QTY", ftInteger);
        defs.add("AGENCY_LINKNO", ftLargeint);
        data.setFieldDefs(defs);
        data.createDataSet();
        data.append();
        data.fieldByName("ID").setAsLargeInt(1);
        data.fieldByName("NAME").setAsString("Ann");
        data.fieldByName("NOTE").setAsString("x");
        data.fieldByName("QTY").setAsInteger(3);
        data.fieldByName("AGENCY_LINKNO").setAsLargeInt(9);
        data.post();
        // Merging makes the posted row the loaded state. The edit below then leaves "Ann" and "x"
        // as old values beside the current "Bo" and NULL; ID and QTY stay the same in both.
        data.mergeChangeLog();
        data.edit();
        data.fieldByName("NAME").setAsString("Bo");
        data.fieldByName("NOTE").clear();
        data.post();
    }
};

} // namespace

TEST(ParameterBinderTest, RowCopiesFillTheNamedParametersAndTheAgencyAlwaysCarriesTheBindersOwn)
{
    struct Case
    {
        const char *name;
        const char *params;
        // Takes the binder even for the static bindLoadedValues, so that one signature fits the
        // whole table.
        std::function<void(const ParameterBinder &binder, Params &params, const DataSet &row)> bind;
        const char *values;
    };
    // Names match whatever their case: "id" leaves out ID, and agency_linkno gets the agency. A
    // field list may have a space after the comma, as in "NAME, QTY". Where the target list is
    // shorter, the surplus field is ignored: QTY has no partner, so COUNT stays NULL.
    const Case cases[] = {
        {"every field as it is now", "ID,NAME,NOTE,QTY,AGENCY_LINKNO",
         [](const ParameterBinder &b, Params &p, const DataSet &r) { b.bindAllFields(p, r); },
         "ID=1,NAME=Bo,NOTE=<NULL>,QTY=3,AGENCY_LINKNO=4"},
        {"every field as loaded", "ID,NAME,NOTE,QTY,AGENCY_LINKNO",
         [](const ParameterBinder &b, Params &p, const DataSet &r) { b.bindOldValues(p, r); },
         "ID=1,NAME=Ann,NOTE=x,QTY=3,AGENCY_LINKNO=4"},
        {"the row to be but the key", "ID,NAME,NOTE,QTY,AGENCY_LINKNO",
         [](const ParameterBinder &b, Params &p, const DataSet &r) { b.bindDeltaExcept(p, r, "id"); },
         "ID=<NULL>,NAME=Bo,NOTE=<NULL>,QTY=3,AGENCY_LINKNO=4"},
        {"named fields", "NAME,QTY,AGENCY_LINKNO",
         [](const ParameterBinder &b, Params &p, const DataSet &r) { b.bindFields(p, r, "NAME, QTY"); },
         "NAME=Bo,QTY=3,AGENCY_LINKNO=4"},
        {"named fields onto other names", "NEWNAME,COUNT",
         [](const ParameterBinder &b, Params &p, const DataSet &r) { b.bindFields(p, r, "NAME,QTY", "NEWNAME,COUNT"); },
         "NEWNAME=Bo,COUNT=3"},
        {"pairs only as far as both lists go", "NEWNAME,COUNT",
         [](const ParameterBinder &b, Params &p, const DataSet &r) { b.bindFields(p, r, "NAME,QTY", "NEWNAME"); },
         "NEWNAME=Bo,COUNT=<NULL>"},
        {"named fields of the row to be", "NOTE,QTY,AGENCY_LINKNO",
         [](const ParameterBinder &b, Params &p, const DataSet &r) { b.bindDeltaFields(p, r, "NOTE,QTY"); },
         "NOTE=<NULL>,QTY=3,AGENCY_LINKNO=4"},
        {"the agency alone", "ID,agency_linkno",
         [](const ParameterBinder &b, Params &p, const DataSet &) { b.bindAgency(p); }, "ID=<NULL>,agency_linkno=4"},
        {"loaded values by the names a prefix stands before, the agency left alone",
         "ID,LOADED_NAME,loaded_note,QTY,AGENCY_LINKNO",
         [](const ParameterBinder &, Params &p, const DataSet &r) {
             // Called without a binder, so no agency number is at hand, and the row's 9 is not
             // copied either. LOADED_NAME reads the old value of NAME, and loaded_note finds NOTE
             // despite its lower case; ID and QTY have no prefix and are read under their own
             // names.
             ParameterBinder::bindLoadedValues(p, r, u"LOADED_");
         },
         "ID=1,LOADED_NAME=Ann,loaded_note=x,QTY=3,AGENCY_LINKNO=<NULL>"},
    };
    const ParameterBinder binder(BinderAgency);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new row and new parameters for each case keep one bind's result out of the next.
        ChangedRow row;
        Params params = statementParams(QString::fromUtf8(c.params));
        c.bind(binder, params, row.data);
        EXPECT_EQ(paramValuesText(params), QString::fromUtf8(c.values));
    }
}

TEST(ParameterBinderTest, TheSameParametersBoundWithAndWithoutAPrefixEachFindTheirOwnField)
{
    // The columns a parameter list binds from are kept from one row to the next: a prefix names others.
    FieldDefs defs;
    // Both fields exist, so a lookup under the wrong name would give a real but different value,
    // "Ann" instead of "Zed", and not merely NULL.
    defs.add("NAME", ftString, 20);
    defs.add("LOADED_NAME", ftString, 20);
    DataSet row;
    row.setFieldDefs(defs);
    row.createDataSet();
    row.append();
    row.fieldByName("NAME").setAsString("Ann");
    row.fieldByName("LOADED_NAME").setAsString("Zed");
    row.post();
    // Both binds below read loaded values, so the inserted row is first made the loaded state.
    row.mergeChangeLog();
    const ParameterBinder binder(BinderAgency);
    Params params = statementParams("LOADED_NAME");
    // The second round shows that the plain lookup still finds LOADED_NAME after a prefixed bind
    // has used the same parameter list.
    for (int round = 0; round < 2; ++round) {
        binder.bindOldValues(params, row);
        EXPECT_EQ(paramValuesText(params), "LOADED_NAME=Zed");
        ParameterBinder::bindLoadedValues(params, row, u"LOADED_");
        EXPECT_EQ(paramValuesText(params), "LOADED_NAME=Ann");
    }
}

TEST(ParameterBinderTest, AFieldGivesItsTypeAndTheValueOfTheKindAsked)
{
    struct Case
    {
        const char *name;
        const char *field;
        TFieldValueType kind;
        const char *value;
    };
    // The value to be falls back to the present one for an untouched field, so QTY gives 3. A
    // cleared field is a change of its own: NOTE gives NULL, not the loaded "x".
    const Case cases[] = {
        {"edited, now", "NAME", fvtValue, "Bo"},
        {"edited, as loaded", "NAME", fvtOldValue, "Ann"},
        {"edited, new", "NAME", fvtNewValue, "Bo"},
        {"edited, to be", "NAME", fvtDeltaValue, "Bo"},
        {"cleared, to be", "NOTE", fvtDeltaValue, "<NULL>"},
        {"cleared, as loaded", "NOTE", fvtOldValue, "x"},
        {"untouched, to be", "QTY", fvtDeltaValue, "3"},
    };
    ChangedRow row;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts untyped, so the type compared below must have come from the field.
        Param param(c.field, ftUnknown);
        const Field &field = row.data.fieldByName(c.field);
        ParameterBinder::bindField(field, param, c.kind);
        EXPECT_EQ(param.dataType(), field.dataType());
        EXPECT_EQ(param.isNull() ? QStringLiteral("<NULL>") : param.asString(), QString::fromUtf8(c.value));
    }
    Param param("NAME", ftUnknown);
    // A kind outside the supported ones raises an exception that names its number, instead of
    // leaving the parameter unbound without notice.
    EXPECT_EQ(failureOf<Exception>([&] {
                  ParameterBinder::bindField(row.data.fieldByName("NAME"), param, static_cast<TFieldValueType>(7));
              }),
              "fvt type (\"7\") is not supported.");
}

TEST(ParameterBinderTest, RequestValuesComeBeforeBoundOnesAndNeverReplaceTheAgency)
{
    Params request;
    request.createParam(ftLargeint, "groupType").setAsLargeInt(3);
    request.createParam(ftString, "name").setAsString("asked");
    // Asks for another agency than the binder's; the first case expects 4 all the same.
    request.createParam(ftLargeint, "AGENCY_LINKNO").setAsLargeInt(2);
    SqlBoundValues bound;
    // add() returns the name the value goes by in the statement, here name_1, so it does not clash
    // with the request's own "name". The second value becomes other_2.
    const QString boundName = bound.add("name", QStringLiteral("bound"));
    const QString keptName = bound.add("other", QStringLiteral("kept"));

    struct Case
    {
        const char *name;
        QString params;
        // May be null for a statement run without a request; bound values and the agency are still
        // filled in.
        const Params *request;
        const char *values;
        // The expected return of bindRequest: true when the list has AGENCY_LINKNO or AGENCYNO in
        // any case, false when it has neither.
        bool agencyFound;
    };
    // A name found in neither source stays NULL, like "unknown". Without a request "name" is NULL
    // too, because the bound value is known as name_1.
    const Case cases[] = {
        {"request and bound values", "groupType,name," + boundName + ",AGENCY_LINKNO,AGENCYNO,unknown", &request,
         "groupType=3,name=asked,name_1=bound,AGENCY_LINKNO=4,AGENCYNO=4,unknown=<NULL>", true},
        {"bound values only", "name," + keptName, nullptr, "name=<NULL>,other_2=kept", false},
        {"the agency number alone", "agencyno", nullptr, "agencyno=4", true},
    };
    const ParameterBinder binder(BinderAgency);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Params params = statementParams(c.params);
        EXPECT_EQ(binder.bindRequest(params, c.request, bound), c.agencyFound);
        EXPECT_EQ(paramValuesText(params), QString::fromUtf8(c.values));
    }
    // The text comparison above does not show a parameter's type, so it is checked separately.
    Params typed = statementParams("groupType");
    binder.bindRequest(typed, &request, bound);
    EXPECT_EQ(typed.at(0).dataType(), ftLargeint) << "an untyped parameter takes the request's type";
}
