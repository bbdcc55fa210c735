#pragma once

#include "util/registeredservice.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;
class TDMAppServerClient;

/// What one dashboard report runs with.
struct DashReportRequest
{
    /// The report file.
    QString reportFile;
    /// The chosen agent profile; 0 for none.
    qint64 agentNo = 0;
    /// Null dates: from day 1 of the date system (1899-12-31), to today.
    QDate fromDate;
    QDate toDate;
    /// The checked branches' numbers joined with ","; every branch when none was checked.
    QString branchNumbers;
    /// No branch was checked.
    bool noBranchFilter = true;
    /// The login's authorization (1: User).
    int agentAuth = 0;
};

/// One named value a report parameter gets.
struct DashReportParameter
{
    QString name;
    QVariant value;
};

/// The parameters of a run, in the order they are set: AgentNo, FromDate, ToDate, BranchNo, NoBranchFilter.
QList<DashReportParameter> DashReportParameters(const DashReportRequest &request, const QDate &today);

/// The first day of the date system: the from date of a report run without one.
inline QDate DashReportFirstDate()
{
    return QDate(1899, 12, 31);
}

/**
 * A dashboard report opened by the report engine. Its data is read only when
 * it is shown, through the session's own connection the report was opened
 * with: no password or data-source setting ever leaves the program.
 */
class IDashReport
{
public:
    virtual ~IDashReport() = default;
    virtual bool HasParameter(const QString &name) const = 0;
    /// Sets the current value of the parameter of that name in the report and each of its
    /// subreports; a report without it is left alone.
    virtual void SetParameter(const QString &name, const QVariant &value) = 0;
    /// Reads the data and shows the report inside `host` (its view fills the host).
    virtual void Show(QWidget *host) = 0;
    /// Prints with the print dialog: one copy, collated, every page.
    virtual void Print(QWidget *parent) = 0;
};

/**
 * The engine that runs the dashboard's report files. The program installs
 * one when it has a report engine; without one the dashboard's report area
 * says that the viewer is not installed.
 */
class IDashReportEngine : public RegisteredService<IDashReportEngine>
{
public:
    virtual ~IDashReportEngine() = default;
    /// Opens `file` for a fresh run on `connection`; errors of the engine are raised as exceptions.
    virtual std::unique_ptr<IDashReport> OpenReport(const QString &file, TDMAppServerClient *connection) = 0;
};
