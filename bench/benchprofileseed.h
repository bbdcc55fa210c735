#pragma once

// The profiles the profile-filter benchmarks search: names, addresses,
// communications, travelers and special dates from a fixed sequence.

#include <QString>

namespace BenchProfileSeed {

/**
 * Inserts profiles first..last of `agency`. Every block walks the sequence
 * x(n+1) = (x(n) * 1103515245 + 12345) mod 2^31 from a seed fixed by `first`:
 * names "Name <n>" over 50,000 values, 500 cities "City <n>" over 20 states
 * "S<n>", a phone and an e-mail each, one or two travelers, and a special
 * date for a quarter of them.
 */
inline QString profileBlock(int first, int last, qint64 agency)
{
    return QStringLiteral(
               "execute block as "
               "declare i bigint = %1; declare r bigint; declare t bigint; "
               "begin r = mod(%1 * 7919 + 17, 2147483648); "
               "while (i <= %2) do begin "
               "r = mod(r * 1103515245 + 12345, 2147483648); "
               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
               "values (:i, 'I', 'Name ' || mod(:r, 50000), 'Name', %3); "
               "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, AGENCY_LINKNO) "
               "values (:i, :i, mod(:r / 3, 9000) || ' Main Street', 'City ' || mod(:r / 7, 500), "
               "'S' || mod(:r / 7, 20), %3); "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
               "values (2 * :i - 1, :i, 'Y', 2, '+1 (555) ' || lpad(mod(:r, 10000000), 7, '0'), %3); "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
               "values (2 * :i, :i, 'Y', 3, 'person.' || :i || '@mail.test', %3); "
               "t = 2 * :i - 1; "
               "while (t <= 2 * :i - mod(:r / 4096, 2)) do begin "
               "insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, BIRTHMDYDAY, BIRTHMDYMONTH, AGENCY_LINKNO) "
               "values (:t, 'Traveler ' || :t, 'Traveler', mod(:t, 28) + 1, mod(:r / 8 + :t, 12) + 1, %3); "
               "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
               "values (:i, :t, iif(mod(:t, 2) = 1, 'Y', 'N'), %3); "
               "t = t + 1; end "
               "if (mod(:r / 16, 4) = 0) then "
               "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, AGENCY_LINKNO) "
               "values (:i, :i, mod(:r / 64, 5) + 1, %3); "
               "i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(agency);
}

} // namespace BenchProfileSeed
