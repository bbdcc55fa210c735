#pragma once

#include <QList>
#include <QString>
#include <QStringList>

using TArrayOfString = QStringList;

/** One switch of a command line: its name (upper case, no dash) and its values in order. */
class TCmdParam
{
public:
    explicit TCmdParam(const QString &name);

    const QString &ParamName() const { return m_paramName; }
    /// The value at `index`; empty beyond the last value.
    QString GetParamValues(int index) const;
    QString ParamValues(int index) const { return GetParamValues(index); }
    const TArrayOfString &values() const { return m_paramValues; }
    /// The first value; empty when there is none.
    QString ParamValue() const { return GetParamValues(0); }

    /// Appends the trimmed text and answers its index; an empty text is ignored (-1).
    int AddParamValue(const QString &value);
    /// "-NAME" followed by each value, quoted where reading it back needs that.
    QString GetCommandLine() const;

private:
    QString m_paramName;
    TArrayOfString m_paramValues;
};

/**
 * A command line split into switches: a dash and a name, then the switch's
 * values, separated by blanks. A value quoted with ' or " may hold blanks or
 * begin with "-". Names compare in upper case, values keep their case;
 * tokens before the first switch are dropped, and a repeated switch is listed
 * twice. Unless the line begins with a blank or "-", its first token is the
 * program's own path and is skipped.
 */
class TCmdParamsDashDelim
{
public:
    TCmdParamsDashDelim() = default;
    explicit TCmdParamsDashDelim(const QString &commandLine);

    /// Clears the list and parses `commandLine`.
    void AddParams(const QString &commandLine);
    void AddParam(const QString &name, const QString &value);
    void AddParam(const QString &name, const TArrayOfString &values);
    /// Keeps only the switches named in `names` (upper case, exact); an empty list keeps all.
    void Filter(const TArrayOfString &names);

    int count() const { return int(m_params.size()); }
    const TCmdParam &GetParam(int index) const { return m_params.at(index); }
    const TCmdParam &Params(int index) const { return GetParam(index); }

    /// The running program's file name, then each switch's command line.
    QString GetCommandLine() const;

private:
    void NewParam(const QString &token);
    void AddValueToLast(const QString &value);

    QList<TCmdParam> m_params;
};

/**
 * The process's arguments as one command line for TCmdParamsDashDelim: the
 * program path first, and each argument quoted when it holds a blank (an
 * argument that carries its own quotes, such as '-abc', keeps them).
 */
QString ProcessCommandLine(const QStringList &arguments);
/// ProcessCommandLine() of QCoreApplication::arguments().
QString ProcessCommandLine();
