/*
 * Holds typed parameter values and finds them by name. Param passes conversions to FieldValue,
 * giving its own name along, while Params keeps the parameters in a vector beside a name index.
 * Look-ups for writing go through a small table keyed by the address of the name's text, whose
 * entries count only while the layout version matches. Adding, clearing or moving parameters takes
 * a new version, which makes older entries stale without touching them.
 */
#include "data/dataset/params.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/fieldvalue.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>

Param::Param(const QString &name, FieldType dataType, Direction direction)
    : m_name(name)
    , m_dataType(dataType)
    , m_direction(direction)
{
}

void Param::setDataType(FieldType type)
{
    if (type == m_dataType)
        return;
    // The old value is read back under the new type, so changing the type converts the value and
    // does not drop it.
    const QVariant old = m_value;
    m_dataType = type;
    m_value = FieldValue::fromVariant(type, old, m_name);
}

void Param::setValue(const QVariant &value)
{
    m_value = FieldValue::fromVariant(m_dataType, value, m_name);
}

void Param::setValue(QVariant &&value)
{
    m_value = FieldValue::fromVariant(m_dataType, std::move(value), m_name);
}

QString Param::asString() const
{
    return FieldValue::toString(m_dataType, m_value);
}

void Param::setAsString(const QString &value)
{
    m_value = FieldValue::fromString(m_dataType, value, m_name);
}

qint32 Param::asInteger() const
{
    return FieldValue::fromLargeInt(ftInteger, asLargeInt(), m_name).toInt();
}

qint64 Param::asLargeInt() const
{
    // Both helpers must be asked for the same type: for ftUnknown the value is first converted to
    // ftLargeint and then described as ftLargeint, otherwise both give what the parameter has.
    return FieldValue::toLargeInt(typeFor(ftLargeint), valueAs(ftLargeint), m_name);
}

void Param::setAsLargeInt(qint64 value)
{
    m_value = FieldValue::fromLargeInt(m_dataType, value, m_name);
}

double Param::asFloat() const
{
    return FieldValue::toFloat(typeFor(ftFloat), valueAs(ftFloat), m_name);
}

Currency Param::asCurrency() const
{
    return FieldValue::toCurrency(typeFor(ftCurrency), valueAs(ftCurrency), m_name);
}

QDateTime Param::asDateTime() const
{
    return FieldValue::toDateTime(typeFor(ftDateTime), valueAs(ftDateTime), m_name);
}

bool Param::asBoolean() const
{
    return FieldValue::toBoolean(typeFor(ftBoolean), valueAs(ftBoolean), m_name);
}

// An untyped parameter holds whatever it was given; it is read as the asked type.
FieldType Param::typeFor(FieldType wanted) const
{
    return m_dataType == ftUnknown ? wanted : m_dataType;
}

QVariant Param::valueAs(FieldType wanted) const
{
    return m_dataType == ftUnknown ? FieldValue::fromVariant(wanted, m_value, m_name) : m_value;
}

void Param::setAsBoolean(bool value)
{
    m_value = FieldValue::fromBoolean(m_dataType, value, m_name);
}

quint64 Params::nextLayoutVersion()
{
    // One counter serves every list in the process, so separately built lists never share a
    // version. The first one handed out is 1, which leaves the 0 of an unused entry matching no
    // list.
    static std::atomic<quint64> last{0};
    return ++last;
}

Params::Params(Params &&other) noexcept
    : m_params(std::move(other.m_params))
    , m_names(std::move(other.m_names))
    , m_positionOfName(std::move(other.m_positionOfName))
    , m_layoutVersion(other.m_layoutVersion)
    , m_mayHoldValues(other.m_mayHoldValues)
    , m_namePositions(std::move(other.m_namePositions))
{
    // Gives the emptied list a version of its own; the old one now belongs to this list, along
    // with the cached positions moved with it.
    other.clear();
}

Params &Params::operator=(Params &&other) noexcept
{
    // Without this test, a self-move would end in clear() and lose every parameter.
    if (this != &other) {
        m_params = std::move(other.m_params);
        m_names = std::move(other.m_names);
        m_positionOfName = std::move(other.m_positionOfName);
        m_layoutVersion = other.m_layoutVersion;
        m_mayHoldValues = other.m_mayHoldValues;
        m_namePositions = std::move(other.m_namePositions);
        other.clear();
    }
    return *this;
}

// The reference lasts only until the vector next grows, so don't keep it across another
// createParam().
Param &Params::createParam(FieldType dataType, const QString &name, Param::Direction direction)
{
    m_mayHoldValues = true;
    m_layoutVersion = nextLayoutVersion();
    m_params.emplace_back(name, dataType, direction);
    const int position = int(m_params.size()) - 1;
    // Only a new name gets a position, which keeps both lists in step: after A, B and a, the
    // positions are {0, 1}, "a" finds 0, and the third parameter is reached only through at(2).
    if (m_names.add(name))
        m_positionOfName.push_back(position);
    return m_params.back();
}

int Params::positionOf(const QString &name) const
{
    const int found = m_names.find(name);
    return found < 0 ? -1 : m_positionOfName[size_t(found)];
}

Param *Params::findParam(const QString &name)
{
    m_mayHoldValues = true;
    if (name.isEmpty()) {
        const int position = positionOf(name);
        return position < 0 ? nullptr : &m_params[size_t(position)];
    }
    NamePositions::Entry &entry = m_namePositions.slotFor(name);
    // Equal address and length stand for equal text. A failed search is kept too, as -1, until a
    // new version makes it stale.
    if (entry.name.constData() != name.constData() || entry.name.size() != name.size()
        || entry.layoutVersion != m_layoutVersion)
        entry = {name, m_layoutVersion, positionOf(name)};
    return entry.position < 0 ? nullptr : &m_params[size_t(entry.position)];
}

Params::NamePositions::Entry &Params::NamePositions::slotFor(const QString &name)
{
    const auto address = quintptr(name.constData());
    // The mask needs a power-of-two size, which 8, 32 and 128 all are. Address 0x1230 gives 0x918
    // ^ 0x12 = 0x90A, hence entry 2 of 8 or entry 10 of 32.
    const auto slotIn = [&]() -> Entry & { return entries[(address >> 1 ^ address >> 8) & (entries.size() - 1)]; };
    if (entries.empty()) {
        entries.resize(FirstSize);
        return slotIn();
    }
    Entry &slot = slotIn();
    if (slot.name.isNull() || slot.name.constData() == name.constData() || entries.size() >= MaxSize)
        return slot;
    // A table of 8 lets eight names be pushed out; the ninth time it grows to 32 and starts empty,
    // as entries would now belong elsewhere.
    if (++evictions <= entries.size())
        return slot;
    evictions = 0;
    entries.assign(std::min(MaxSize, entries.size() * 4), Entry{});
    return slotIn();
}

const Param *Params::findParam(const QString &name) const
{
    // Reads only: a list read from several threads at once is never written.
    const int position = positionOf(name);
    return position < 0 ? nullptr : &m_params[size_t(position)];
}

Param &Params::paramByName(const QString &name)
{
    if (Param *param = findParam(name))
        return *param;
    throw DataSetError(QCoreApplication::translate("DataSet", "Parameter '%1' not found").arg(name));
}

const Param &Params::paramByName(const QString &name) const
{
    if (const Param *param = findParam(name))
        return *param;
    throw DataSetError(QCoreApplication::translate("DataSet", "Parameter '%1' not found").arg(name));
}

void Params::clearValues()
{
    for (Param &param : m_params)
        param.clear();
    // The loop bypasses at(), which would set this flag again. Writing later through a pointer
    // obtained earlier doesn't set it either, so look the parameter up anew.
    m_mayHoldValues = false;
}
