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
