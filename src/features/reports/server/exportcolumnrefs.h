#pragma once

#include <QString>

class TColItem;

/**
 * How the statements of the profile file export name a chosen column. Each
 * export kind joins the catalogue's tables under aliases of its own (the
 * cards export CARDTYPE as CT, the marketing export PROFILEMARKETING as
 * PMARK ...), and a column is written with the alias of the table it comes
 * from. Only columns of the tables a kind joins, which their table declares,
 * reach a statement, and never a secret (the web password, the card's
 * security code, an enciphered number).
 */
namespace ExportColumnRefs {

enum class Kind { General, Traveler, Cards, Marketing };

/// The primary communications the general and traveler exports join, in the order their hidden columns come.
struct CommKind
{
    const char *profileRole; ///< the general export's catalogue table
    const char *travelerRole; ///< the traveler export's catalogue table
    const char *alias; ///< C_PHONE: the joined communication
    const char *word; ///< PHONE: the result columns are named PHONE_ and the field
    const char *letter; ///< P: the hidden columns NOHIDDEN_P_ENTRY, NOHIDDEN_PP_COMMNO ...
    const char *travelerAlias; ///< REPPPPHONEPREF: the primary traveler's entry
    int type; ///< COMMTYPE_LINKNO
};

/// Phone, fax, e-mail and web site, in that order.
const CommKind *CommKinds();
inline constexpr int CommKindCount = 4;
/// The kind whose general (or traveler) catalogue table is `table`; nullptr for another table.
const CommKind *CommKindOf(const QString &table, Kind kind);

/**
 * The alias `kind` joins the catalogue table under; empty for a table it
 * does not join. The general export's ADDRESS and MOREFIELDSTABLE columns
 * take their aliases from the export's choices (an empty answer here).
 */
QString AliasOf(Kind kind, const QString &table);

/**
 * The column's field as its table declares it (upper case), the only text of
 * a chosen column a statement takes. Raises "<caption> cannot be exported."
 * for a column whose table `kind` does not join, whose field its table does
 * not declare, or which holds a secret.
 */
QString RequireExportColumn(Kind kind, const TColItem &column);

} // namespace ExportColumnRefs
