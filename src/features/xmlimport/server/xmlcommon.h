#pragma once

#include <QtGlobal>

#include <initializer_list>

/**
 * The choices of an XML import run, in their ordinal order (settings files and
 * the import form name them by these positions).
 */
enum class TImportOption { ioInsertAll, ioUpdate };
enum class TMatchProfile { mpNone, mpProfileNo, mpInterfaceId, mpIdPrimaryAgent, mpWebIdPw, mpPrimaryEmail, mpName };
enum class TUpdateOption { uoNone, uoUpdateGen, uoDoNotUpdateGen };
enum class TUpdateNotFoundOption { unfNone, unfAdd, unfSkip };
enum class TMatchBranch { mbBranchNo, mbBranchId, mbBranchName };
enum class TFilterOption {
    foNone,
    foBranchNo,
    foProfileNo,
    foProfileType,
    foProfileCreate,
    foProfileModify,
    foProfileCreateMod,
    foResCardCreate,
    foInvoiceCreate,
    foActivityCreate
};
enum class TIncludeValue {
    ivGeneral,
    ivAddress,
    ivCommunication,
    ivSpecialDate,
    ivPassenger,
    ivMarketing,
    ivTravel,
    ivActivities,
    ivResCards,
    ivMoreFields,
    ivCards,
    ivGroups
};
/// moXml takes the document's value, moConstant always the configured constant, moCondConstant the constant
/// only where the document has none.
enum class TMapOption { moXml, moConstant, moCondConstant };
/// Which pass of a run reads the document: the only one, the agents' and vendors' one, or the others'.
enum class TCycleType { ctNoFilter, ctInFilter, ctOutFilter };

/// The kinds of profile information a run imports: member n at bit n of 16 bits.
class TIncludeValues
{
public:
    constexpr TIncludeValues() = default;
    constexpr TIncludeValues(std::initializer_list<TIncludeValue> values)
    {
        for (const TIncludeValue value : values)
            insert(value);
    }

    constexpr bool contains(TIncludeValue value) const { return (m_bits & bit(value)) != 0; }
    constexpr void insert(TIncludeValue value) { m_bits = quint16(m_bits | bit(value)); }
    constexpr void remove(TIncludeValue value) { m_bits = quint16(m_bits & ~bit(value)); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr quint16 bits() const { return m_bits; }
    constexpr bool operator==(const TIncludeValues &) const = default;

private:
    static constexpr quint16 bit(TIncludeValue value) { return quint16(1u << int(value)); }

    quint16 m_bits = 0;
};
static_assert(sizeof(TIncludeValues) == 2);
