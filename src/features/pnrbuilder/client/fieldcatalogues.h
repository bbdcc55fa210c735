#pragma once

#include "util/countrycodetype.h"

#include <QString>
#include <QStringList>

/**
 * The merge fields the rule editor offers for one field group of one
 * reservation system: names as shown (the editor wraps them in « and »).
 */
struct FieldCatalogueContext
{
    /// The shown GDS name ("Amadeus", "Teskar", "Vivaru", ...).
    QString gds;
    TCountryCodeType edition = TCountryCodeType::Ver_US;
    /// The user-defined profile field categories, in list order.
    QStringList moreFieldCategories;
    /// Whether the agency keeps a Teskar pseudo-city list (agency setting 2070).
    bool hasTeskarPseudoCities = false;
};

namespace FieldCatalogues {

/// The catalogue of a shown field group; an unknown group has none.
QStringList Catalogue(const QString &fieldGroup, const FieldCatalogueContext &context);

/// The merge-field name an entry inserts: "More Fields 2 - Seat" inserts "More Fields 2"; others as listed.
QString MergeFieldOfEntry(const QString &entry);

} // namespace FieldCatalogues
