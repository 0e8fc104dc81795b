/* heclib60.h: C interface of libheclib60.so, the HEC-DSS storage library.
 *
 * Calling form: every argument is passed by address except the length of a
 * text, which follows the text directly and is passed by value. Texts are
 * never NUL-terminated: the library reads exactly the given number of bytes
 * and writes output texts as exactly that many bytes, left-aligned and padded
 * with blanks. Integers are 32-bit, reals IEEE single precision. The file
 * table is the address of position 1 of a caller-owned int32_t[600], all 0
 * before the first ZOPEN_. Widths in comments are those the time-series
 * library passes.
 *
 * Every function may be called from any thread; calls are serialised inside
 * the library. No function writes to stdout or stderr or ends the process. */
#ifndef VELMORA_HECLIB60_H
#define VELMORA_HECLIB60_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif

/* Input/output units: unit 6 receives the library's messages, unit 13 the
 * catalogue. Return 0 or an errno value. */
int32_t FORTRANOPEN_(const char* name, int32_t name_len, int32_t* unit);
int32_t FORTRANCLOSE_(int32_t* unit);
void closedssoutput_(void);

/* Files. Once a file has been written, SQLite's rollback journal, the
 * file's name followed by HECLIB60_JOURNAL_SUFFIX, stays beside it while it
 * is open, and closing every table of the file removes it. A process that
 * ends with the file open (killed, say) leaves the journal behind; the next
 * open of the file rolls back the transaction it holds, if any. */
#define HECLIB60_JOURNAL_SUFFIX "-journal"

void ZOPEN_(int32_t* ifltab, const char* name, int32_t name_len, int32_t* istat);
void ZCLOSE_(int32_t* ifltab);

/* Options and inquiries. */
void ZSET_(const char* key, int32_t key_len /*4*/, const char* text, int32_t text_len /*6*/, int32_t* number);
void ZINQIR_(int32_t* ifltab, const char* key, int32_t key_len /*4*/, char* answer, int32_t answer_len /*512*/,
             int32_t* number);
void ZFVER_(const char* fname, int32_t fname_len, char* vers, int32_t vers_len /*4*/, int32_t* number);
void ZDTYPE_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* nvals, int32_t* found, char* dtype,
             int32_t dtype_len /*3*/, int32_t* type_no);

/* Regular-interval series. */
void ZRRTS_(int32_t* ifltab, const char* path, int32_t path_len /*80*/, const char* date, int32_t date_len /*20*/,
            const char* time, int32_t time_len /*4*/, int32_t* nvals, float* values, char* units,
            int32_t units_len /*8*/, char* type, int32_t type_len /*8*/, int32_t* offset, int32_t* istat);
void ZSRTS_(int32_t* ifltab, const char* path, int32_t path_len /*80*/, const char* date, int32_t date_len /*20*/,
            const char* time, int32_t time_len /*4*/, int32_t* nvals, const float* values, const char* units,
            int32_t units_len /*8*/, const char* type, int32_t type_len /*8*/, int32_t* plan, int32_t* istat);

/* Irregular-interval series. */
void ZRITS_(int32_t* ifltab, const char* path, int32_t path_len /*80*/, int32_t* jstart, int32_t* mstart, int32_t* jend,
            int32_t* mend, int32_t* times, float* values, int32_t* capacity, int32_t* count, int32_t* basedate,
            char* units, int32_t units_len /*8*/, char* type, int32_t type_len /*8*/, int32_t* istat);
void ZSITS_(int32_t* ifltab, const char* path, int32_t path_len /*80*/, const int32_t* times, const float* values,
            int32_t* count, int32_t* basedate, const char* units, int32_t units_len /*8*/, const char* type,
            int32_t type_len /*8*/, int32_t* merge, int32_t* istat);

/* Paired data. */
void ZSPD_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* nord, int32_t* ncurve, int32_t* ihoriz,
           const char* u1, int32_t u1_len, const char* t1, int32_t t1_len, const char* u2, int32_t u2_len,
           const char* t2, int32_t t2_len, const float* values, const char* labels, int32_t labels_len,
           int32_t* label_flag, int32_t* header, int32_t* nheader, int32_t* plan, int32_t* istat);
void ZRPD_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* nord, int32_t* ncurve, int32_t* ihoriz,
           char* u1, int32_t u1_len /*8*/, char* t1, int32_t t1_len /*8*/, char* u2, int32_t u2_len /*8*/, char* t2,
           int32_t t2_len /*8*/, float* values, int32_t* capacity, int32_t* nvals, char* labels,
           int32_t labels_len /*600*/, int32_t* label_capacity /*50*/, int32_t* label_flag, int32_t* header,
           int32_t* header_capacity /*0*/, int32_t* nheader, int32_t* istat);

/* Record utilities and the catalogue. */
void ZCOREC_(int32_t* src_ifltab, int32_t* dst_ifltab, const char* from, int32_t from_len, const char* to,
             int32_t to_len, int32_t* buf1, int32_t* n1 /*8192*/, int32_t* buf2, int32_t* n2 /*100*/, int32_t* istat);
void ZDELET_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* npath, int32_t* found);
void ZUNDEL_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* npath, int32_t* istat);
void ZRENAM_(int32_t* ifltab, const char* oldp, int32_t old_len, int32_t* nold, const char* newp, int32_t new_len,
             int32_t* nnew, int32_t* found);
void ZCAT_(int32_t* ifltab, int32_t* unit /*13*/, int32_t* unit2 /*0*/, int32_t* unit3 /*0*/, const char* instr,
           int32_t instr_len /*1*/, int32_t* flag1, int32_t* flag2, int32_t* flag3, int32_t* nrecs);

/* Pathname texts. ibeg, iend, ilen and lengths have 6 entries each. */
void ZCHKPN_(const char* path, int32_t path_len /*80*/, int32_t* npath, int32_t* istat);
void ZUPATH_(const char* path, int32_t path_len /*80*/, int32_t* ibeg, int32_t* iend, int32_t* ilen, int32_t* istat);
void ZGPNP_(const char* line, int32_t line_len /*80*/, char* a, int32_t a_len /*32*/, char* b, int32_t b_len, char* c,
            int32_t c_len, char* d, int32_t d_len, char* e, int32_t e_len, char* f, int32_t f_len, int32_t* lengths);

/* Dates: julian day 1 is 1 January 1900. */
void DATJUL_(const char* date, int32_t date_len /*20*/, int32_t* julian, int32_t* ierr);
void JULDAT_(int32_t* julian, int32_t* style, char* date, int32_t date_len /*20*/, int32_t* nchars);
void DATCLL_(int32_t* jul_in, int32_t* min_in, int32_t* jul_out, int32_t* min_out);

#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#ifdef __cplusplus
}
#endif

#endif /* VELMORA_HECLIB60_H */
