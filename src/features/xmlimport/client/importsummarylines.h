#pragma once

#include "features/xmlimport/client/tvelorxmlimpparams.h"

#include <QStringList>

/// The texts of the import form's boxes that the options summary quotes as they stand.
struct ImportSummaryBoxes
{
    QString filterProfileNo;
    /// The codes of the checked profile types.
    QStringList checkedProfileTypes;
    QString moreField;
    QString agent;
    QString arc;
    QString bank;
    QString branch;
    QString vendor;
};

/**
 * The options summary of the import form: one "KEY: value" line per choice
 * with the blank lines between the groups, then the assignments of the
 * document's categories, codes and travel types.
 */
QStringList ImportSummaryLines(const TVelorXMLImpParams &params, const ImportSummaryBoxes &boxes);

/// A log file name as the summary shows it: upper-cased, "(none)" for no log.
QString ImportLogNameShown(const QString &logFileName);

/**
 * The printed summary: the caption with the date and time, two empty lines, the document, database, login and
 * log names, an empty line, then the summary's lines.
 */
QStringList ImportSummaryPrintLines(const QString &caption, const TVelorXMLImpParams &params,
                                    const QStringList &summary);
