#pragma once

#include "client/tdmbaselocaldseditprovider.h"

#include <QStringList>

/// A title of the template list and the template it names.
struct DocTemplateTitle
{
    QString title;
    qint64 docTemplateNo = 0;
};

/**
 * The agency's document templates as forms use them: the main dataset holds
 * template rows (DOCTEMPLATENO, TITLE, BODY, INCHEADER, INCFOOTER,
 * USESECONDADDR, BODYBLOBTYPE_LINKNO) and cdsDocHF the current template's
 * own header/footer rows. ApplyUpdates saves a template and its rows
 * together; a new template's temporary key becomes its generator key on
 * save, in its rows too.
 */
class TdmDocTemplatesClient : public TDMBaseLocalDSEditProvider
{
public:
    explicit TdmDocTemplatesClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmDocTemplatesClient() override;

    QString ClassName() const override { return QStringLiteral("TdmDocTemplatesClient"); }
    static QString ServerModuleName() { return QStringLiteral("TdmDocTemplatesServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    void Disconnect() override;

    /// The header/footer rows of the main dataset's current template.
    DataSet &cdsDocHF() { return m_docHF; }

    /**
     * Loads template `RecNo`; NewTempRecNo (-1) makes a new row with a temporary key,
     * NewGeneratorRecNo (-2) one with a generator key, each left in insert state. Answers the key.
     */
    qint64 LoadDocTemplate(qint64 RecNo);
    /// Every template of the agency.
    void LoadDocTemplates();
    /// A new template row (a generator key when `ReturnRealKey`) with its key written in; answers the key.
    qint64 InsertDocTemplate(bool ReturnRealKey);
    /// Every row's title and template, in the main dataset's order; the dataset ends on its first row.
    QList<DocTemplateTitle> GetTemplateTitles();
    /// Puts the main dataset on template `dtID`; false, the position unchanged, when it is not loaded.
    bool ScrollToTemplate(qint64 dtID);

private:
    void attachDocHF();

    DataSet m_docHF;
};
