/*
 * Runs the fare code query, copies the codes that are not blank into a list and closes the query
 * again. FareCodeList does this once and keeps the list as long as the object lives.
 */
#include "features/reference/client/tdmfarecodeclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "util/lookuplist.h"

namespace FareCodeCols = ReferenceTables::FareCodeCols;

TdmFareCodeClient::TdmFareCodeClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalFareCode(ParamDMAppServerClient)
{
}

TdmFareCodeClient::~TdmFareCodeClient() = default;

const LookupList &TdmFareCodeClient::FareCodeList()
{
    if (!m_fareCodes) {
        // Filled before it is stored: if the query throws, m_fareCodes stays null and the next
        // call tries again.
        auto codes = std::make_unique<LookupList>();
        GetFareCodes(*codes);
        m_fareCodes = std::move(codes);
    }
    return *m_fareCodes;
}

void TdmFareCodeClient::GetFareCodes(LookupList &codes)
{
    codes.clear();
    PrepareQuery();
    try {
        RunQuery();
        DataSet &rows = GetMainQueryDataset();
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString code = rows.fieldByName(FareCodeCols::FareCode).asString();
            // Trimming serves the test only; a code is added with its spaces.
            if (!code.trimmed().isEmpty())
                codes.add(code);
        }
    } catch (...) {
        GetMainQueryDataset().close();
        throw;
    }
    GetMainQueryDataset().close();
}
