#include "features/templates/client/tdmdoctemplatesclient.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/templates/model/templatescolumns.h"
#include "features/templates/server/tdmdoctemplatesserver.h"

namespace DocCols = TemplatesTables::DocTemplatesCols;
namespace HFCols = SettingsTables::ReportHeaderFooterCols;

namespace {

const QString TemplateKey = DocCols::DocTemplateNo.toString().toUpper();

/// Puts the dataset back on its first row however the caller's loop ends.
class FirstRowOnExit
{
public:
    explicit FirstRowOnExit(DataSet &rows) : m_rows(rows) {}
    ~FirstRowOnExit()
    {
        if (m_rows.isActive())
            m_rows.first();
    }
    FirstRowOnExit(const FirstRowOnExit &) = delete;
    FirstRowOnExit &operator=(const FirstRowOnExit &) = delete;

private:
    DataSet &m_rows;
};

} // namespace

TdmDocTemplatesClient::TdmDocTemplatesClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    m_docHF.setName(QStringLiteral("cdsDocHF"));
    // A new row has a temporary key of its own and belongs to the current template, whose key may be temporary too.
    m_docHF.setAfterInsert([this](DataSet &rows) {
        rows.fieldByName(HFCols::HeaderFooterNo.toString()).setAsLargeInt(GetNextTempRecNo());
        DataSet &templates = GetMainQueryDataset();
        if (templates.isActive())
            rows.fieldByName(HFCols::DocTemp_LinkNo.toString()).setValue(templates.fieldByName(TemplateKey).value());
    });
}

TdmDocTemplatesClient::~TdmDocTemplatesClient()
{
    m_docHF.setDataSetField(nullptr);
}

std::unique_ptr<TdmBaseDataSnap> TdmDocTemplatesClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmDocTemplatesServer>();
}

void TdmDocTemplatesClient::Disconnect()
{
    m_docHF.setDataSetField(nullptr);
    TDMBaseLocalDSEditProvider::Disconnect();
}

void TdmDocTemplatesClient::attachDocHF()
{
    Field &nested = GetMainQueryDataset().fieldByName(QString::fromLatin1(TdmDocTemplatesServer::DocHFField));
    m_docHF.setDataSetField(&nested);
    nested.setVisible(false);
}

qint64 TdmDocTemplatesClient::LoadDocTemplate(qint64 RecNo)
{
    m_docHF.setDataSetField(nullptr);
    if (RecNo >= 0) {
        const qint64 key = LoadRecord(RecNo, TemplateKey);
        attachDocHF();
        return key;
    }
    if (RecNo != NewTempRecNo && RecNo != NewGeneratorRecNo)
        return LoadRecord(RecNo, TemplateKey); // refuses the key
    const qint64 key = RecNo == NewTempRecNo ? GetRecNoIndex() : GetNewRecNo();
    PrepareQuery();
    // No template has the key -1: without it the request would list every template.
    ParamByName(TemplateKey).setAsLargeInt(NewTempRecNo);
    RunQuery();
    attachDocHF();
    GetMainQueryDataset().insert();
    return key;
}

void TdmDocTemplatesClient::LoadDocTemplates()
{
    m_docHF.setDataSetField(nullptr);
    PrepareQuery();
    RunQuery();
    attachDocHF();
    GetMainQueryDataset().first();
}

qint64 TdmDocTemplatesClient::InsertDocTemplate(bool ReturnRealKey)
{
    const qint64 key = LoadDocTemplate(ReturnRealKey ? NewGeneratorRecNo : NewTempRecNo);
    GetMainQueryDataset().fieldByName(TemplateKey).setAsLargeInt(key);
    return key;
}

QList<DocTemplateTitle> TdmDocTemplatesClient::GetTemplateTitles()
{
    QList<DocTemplateTitle> titles;
    DataSet &templates = GetMainQueryDataset();
    if (!templates.isActive())
        return titles;
    FirstRowOnExit firstRow(templates);
    const Field &title = templates.fieldByName(DocCols::Title.toString());
    const Field &key = templates.fieldByName(TemplateKey);
    for (templates.first(); !templates.eof(); templates.next())
        titles.append({title.asString(), key.asLargeInt()});
    return titles;
}

bool TdmDocTemplatesClient::ScrollToTemplate(qint64 dtID)
{
    DataSet &templates = GetMainQueryDataset();
    if (!templates.isActive())
        return false;
    return templates.locate(TemplateKey, {dtID});
}
