// Entry points that answer the embedded Firebird engine's first guess at the
// ICU libraries with the ICU this program already runs on.
//
// The engine finds ICU by trying file names, version 5.2 first, then 4.19
// down to 4.0, 5.19 …, until one loads: about 230 names before it reaches
// the system's ICU 72, and the engine and its character-set module each search
// once. Every name that is not there costs a dlopen that maps and unmaps the
// loader's cache, about a millisecond on this kind of machine, which made the
// first attachment of a process take several hundred milliseconds.
//
// The program loads these two modules by their path before the engine starts.
// Their file names and sonames are the engine's first guesses ("libicuuc.so.5"
// and "libicui18n.so.5"), so its search ends at the first name, and each entry
// point it asks for carries the suffix it tries first ("_5"). The engine checks
// that an entry point lies in the module it loaded, so each is a function of
// this module that calls the same function of the system's ICU: collations,
// case mapping and conversions are those of the system's ICU as before; only
// the search is skipped.
//
// KV_ICU_PART selects the module: 1 the common library, 2 collation and transliteration.

#include <unicode/putil.h>
#include <unicode/uchar.h>
#include <unicode/uclean.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>
#include <unicode/utrans.h>
#include <unicode/uversion.h>

#define KV_EXPORT extern "C" __attribute__((visibility("default")))

#if KV_ICU_PART == 1

KV_EXPORT void u_init_5(UErrorCode *status)
{
    u_init(status);
}

KV_EXPORT void u_setDataDirectory_5(const char *directory)
{
    u_setDataDirectory(directory);
}

KV_EXPORT void u_versionToString_5(const UVersionInfo versionArray, char *versionString)
{
    u_versionToString(versionArray, versionString);
}

KV_EXPORT int32_t uloc_countAvailable_5()
{
    return uloc_countAvailable();
}

KV_EXPORT const char *uloc_getAvailable_5(int32_t n)
{
    return uloc_getAvailable(n);
}

KV_EXPORT void uset_close_5(USet *set)
{
    uset_close(set);
}

KV_EXPORT int32_t uset_getItem_5(const USet *set, int32_t itemIndex, UChar32 *start, UChar32 *end, UChar *str,
                                 int32_t strCapacity, UErrorCode *ec)
{
    return uset_getItem(set, itemIndex, start, end, str, strCapacity, ec);
}

KV_EXPORT int32_t uset_getItemCount_5(const USet *set)
{
    return uset_getItemCount(set);
}

KV_EXPORT USet *uset_open_5(UChar32 start, UChar32 end)
{
    return uset_open(start, end);
}

KV_EXPORT UConverter *ucnv_open_5(const char *converterName, UErrorCode *err)
{
    return ucnv_open(converterName, err);
}

KV_EXPORT void ucnv_close_5(UConverter *converter)
{
    ucnv_close(converter);
}

KV_EXPORT int32_t ucnv_fromUChars_5(UConverter *cnv, char *dest, int32_t destCapacity, const UChar *src,
                                    int32_t srcLength, UErrorCode *pErrorCode)
{
    return ucnv_fromUChars(cnv, dest, destCapacity, src, srcLength, pErrorCode);
}

KV_EXPORT void ucnv_fromUnicode_5(UConverter *converter, char **target, const char *targetLimit,
                                  const UChar **source, const UChar *sourceLimit, int32_t *offsets, UBool flush,
                                  UErrorCode *err)
{
    ucnv_fromUnicode(converter, target, targetLimit, source, sourceLimit, offsets, flush, err);
}

KV_EXPORT void ucnv_toUnicode_5(UConverter *converter, UChar **target, const UChar *targetLimit,
                                const char **source, const char *sourceLimit, int32_t *offsets, UBool flush,
                                UErrorCode *err)
{
    ucnv_toUnicode(converter, target, targetLimit, source, sourceLimit, offsets, flush, err);
}

KV_EXPORT void ucnv_getInvalidChars_5(const UConverter *converter, char *errBytes, int8_t *len, UErrorCode *err)
{
    ucnv_getInvalidChars(converter, errBytes, len, err);
}

KV_EXPORT int8_t ucnv_getMaxCharSize_5(const UConverter *converter)
{
    return ucnv_getMaxCharSize(converter);
}

KV_EXPORT int8_t ucnv_getMinCharSize_5(const UConverter *converter)
{
    return ucnv_getMinCharSize(converter);
}

KV_EXPORT void ucnv_setFromUCallBack_5(UConverter *converter, UConverterFromUCallback newAction,
                                       const void *newContext, UConverterFromUCallback *oldAction,
                                       const void **oldContext, UErrorCode *err)
{
    ucnv_setFromUCallBack(converter, newAction, newContext, oldAction, oldContext, err);
}

KV_EXPORT void ucnv_setToUCallBack_5(UConverter *converter, UConverterToUCallback newAction, const void *newContext,
                                     UConverterToUCallback *oldAction, const void **oldContext, UErrorCode *err)
{
    ucnv_setToUCallBack(converter, newAction, newContext, oldAction, oldContext, err);
}

// The engine sets these as a converter's error callbacks; ICU calls them on a character it
// cannot convert, and the stop leaves the error set, which ends the conversion as before.
KV_EXPORT void UCNV_FROM_U_CALLBACK_STOP_5(const void *context, UConverterFromUnicodeArgs *fromUArgs,
                                           const UChar *codeUnits, int32_t length, UChar32 codePoint,
                                           UConverterCallbackReason reason, UErrorCode *err)
{
    UCNV_FROM_U_CALLBACK_STOP(context, fromUArgs, codeUnits, length, codePoint, reason, err);
}

KV_EXPORT void UCNV_TO_U_CALLBACK_STOP_5(const void *context, UConverterToUnicodeArgs *toUArgs,
                                         const char *codeUnits, int32_t length, UConverterCallbackReason reason,
                                         UErrorCode *err)
{
    UCNV_TO_U_CALLBACK_STOP(context, toUArgs, codeUnits, length, reason, err);
}

KV_EXPORT UChar32 u_tolower_5(UChar32 c)
{
    return u_tolower(c);
}

KV_EXPORT UChar32 u_toupper_5(UChar32 c)
{
    return u_toupper(c);
}

KV_EXPORT int32_t u_strCompare_5(const UChar *s1, int32_t length1, const UChar *s2, int32_t length2,
                                 UBool codePointOrder)
{
    return u_strCompare(s1, length1, s2, length2, codePointOrder);
}

KV_EXPORT int32_t u_countChar32_5(const UChar *s, int32_t length)
{
    return u_countChar32(s, length);
}

KV_EXPORT UChar32 utf8_nextCharSafeBody_5(const uint8_t *s, int32_t *pi, int32_t length, UChar32 c, UBool strict)
{
    return utf8_nextCharSafeBody(s, pi, length, c, strict);
}

#elif KV_ICU_PART == 2

KV_EXPORT void ucol_close_5(UCollator *coll)
{
    ucol_close(coll);
}

KV_EXPORT void ucol_getContractionsAndExpansions_5(const UCollator *coll, USet *contractions, USet *expansions,
                                                   UBool addPrefixes, UErrorCode *status)
{
    ucol_getContractionsAndExpansions(coll, contractions, expansions, addPrefixes, status);
}

KV_EXPORT int32_t ucol_getSortKey_5(const UCollator *coll, const UChar *source, int32_t sourceLength, uint8_t *result,
                                    int32_t resultLength)
{
    return ucol_getSortKey(coll, source, sourceLength, result, resultLength);
}

KV_EXPORT UCollator *ucol_open_5(const char *loc, UErrorCode *status)
{
    return ucol_open(loc, status);
}

KV_EXPORT void ucol_setAttribute_5(UCollator *coll, UColAttribute attr, UColAttributeValue value, UErrorCode *status)
{
    ucol_setAttribute(coll, attr, value, status);
}

KV_EXPORT UCollationResult ucol_strcoll_5(const UCollator *coll, const UChar *source, int32_t sourceLength,
                                          const UChar *target, int32_t targetLength)
{
    return ucol_strcoll(coll, source, sourceLength, target, targetLength);
}

KV_EXPORT void ucol_getVersion_5(const UCollator *coll, UVersionInfo info)
{
    ucol_getVersion(coll, info);
}

// The engine opens its transliterator through a C function ICU keeps for old callers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
KV_EXPORT UTransliterator *utrans_open_5(const char *id, UTransDirection dir, const UChar *rules, int32_t rulesLength,
                                         UParseError *parseError, UErrorCode *status)
{
    return utrans_open(id, dir, rules, rulesLength, parseError, status);
}
#pragma GCC diagnostic pop

KV_EXPORT void utrans_close_5(UTransliterator *trans)
{
    utrans_close(trans);
}

KV_EXPORT void utrans_transUChars_5(const UTransliterator *trans, UChar *text, int32_t *textLength,
                                    int32_t textCapacity, int32_t start, int32_t *limit, UErrorCode *status)
{
    utrans_transUChars(trans, text, textLength, textCapacity, start, limit, status);
}

#else
#error "KV_ICU_PART must be 1 or 2"
#endif
