#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

#include <QByteArray>

/**
 * The page and report headers and footers of one application type, held in
 * the main dataset: rows are found, created, copied, edited, deleted and
 * marked as their kind's default there, and nothing reaches the database
 * before SaveHeaderFooters. The four sections are opaque bytes.
 *
 * After RunQuery the rows are ordered by setup kind ("SetupInd"), the
 * kind's default row first, so the first row of a kind is its default when
 * it has one.
 */
class TDMLocalHeaderFooter : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalHeaderFooter(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalHeaderFooter"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerHeaderFooter"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The base run, then the default-first order, on the first row.
    void RunQuery() override;

    /// Loads every row of the application type `AppType`.
    void LoadHeaderFooters(int AppType);
    /**
     * Sends all changes; a failure passes on unchanged and keeps them
     * pending. New rows are given generator keys first, which the rows held
     * here keep, so they can be changed and saved again.
     */
    void SaveHeaderFooters();
    /// Appends a row of the loaded application type (kind 0, not default, no margins) and answers its temporary key.
    qint64 NewHeaderFooter();

    /**
     * The row `RecNo` (whatever its kind) when `HeaderType` < 0 or `RecNo` >
     * 0; otherwise the first row of kind `HeaderType`, its default when it has
     * one. Raises "Header/Footer Not Found" when there is no such row.
     */
    DataSet &FindHeaderFooter(qint64 RecNo, int HeaderType);
    /// The default row of kind `HeaderType`, else its first row; raises when the kind has none.
    DataSet &FindDefaultHeaderFooter(int HeaderType);

    /// The sections, description and kind of the row `RecNo`.
    void LoadHeaderFooter(qint64 RecNo, QByteArray &Header, QByteArray &Footer, QByteArray &ReportHeader,
                          QByteArray &ReportFooter, QString &Desc, int &SetupInd);
    /// LoadHeaderFooter, then a new current row; the caller stores the content there with SaveHeaderFooter.
    void CopyHeaderFooter(qint64 RecNo, QByteArray &Header, QByteArray &Footer, QByteArray &ReportHeader,
                          QByteArray &ReportFooter, QString &Desc, int &SetupInd);
    /// Stores the content into the current row; moving it to another kind drops its default mark.
    void SaveHeaderFooter(const QByteArray &Header, const QByteArray &Footer, const QByteArray &ReportHeader,
                          const QByteArray &ReportFooter, const QString &Desc, int SetupInd);
    void DeleteHeaderFooter(qint64 RecNo);
    /// Marks `RecNo` the one default row of kind `SetupInd`.
    void SetDefault(qint64 RecNo, int SetupInd);
    /// Drops every change made since the last NewHeaderFooter (or copy); nothing after a load or save.
    void RevertChanges();

    /// The key of the current row; -1 when none.
    qint64 currentHeaderFooterNo() const { return fHeaderFooterNo; }

private:
    /// Gives every row with a temporary key a generator key; the current key follows.
    void assignGeneratorKeys();
    /// The key of the first row of kind `HeaderType` in index order, 0 when it has none.
    qint64 firstKeyOfKind(int HeaderType);

    qint64 fHeaderFooterNo = -1;
    int fAppType = 0;
    int fSavePoint = -1;
};
