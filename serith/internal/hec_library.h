#pragma once

// The loaded HEC-DSS library: libheclib60.so from this library's own folder,
// else by name through the system's search. It is loaded once, on the first
// call that needs it, and stays loaded for the life of the process. A
// failure to load is kept and raised again by every later call.

#include "platform/hecdss/include/heclib60.h"

namespace velmora::serith::internal {

struct HecFunctions {
  decltype(&::FORTRANOPEN_) FORTRANOPEN;
  decltype(&::FORTRANCLOSE_) FORTRANCLOSE;
  decltype(&::closedssoutput_) closedssoutput;
  decltype(&::ZOPEN_) ZOPEN;
  decltype(&::ZCLOSE_) ZCLOSE;
  decltype(&::ZSET_) ZSET;
  decltype(&::ZINQIR_) ZINQIR;
  decltype(&::ZFVER_) ZFVER;
  decltype(&::ZDTYPE_) ZDTYPE;
  decltype(&::ZRRTS_) ZRRTS;
  decltype(&::ZSRTS_) ZSRTS;
  decltype(&::ZRITS_) ZRITS;
  decltype(&::ZSITS_) ZSITS;
  decltype(&::ZSPD_) ZSPD;
  decltype(&::ZRPD_) ZRPD;
  decltype(&::ZCOREC_) ZCOREC;
  decltype(&::ZDELET_) ZDELET;
  decltype(&::ZUNDEL_) ZUNDEL;
  decltype(&::ZRENAM_) ZRENAM;
  decltype(&::ZCAT_) ZCAT;
  decltype(&::ZCHKPN_) ZCHKPN;
  decltype(&::ZUPATH_) ZUPATH;
  decltype(&::ZGPNP_) ZGPNP;
  decltype(&::DATJUL_) DATJUL;
  decltype(&::JULDAT_) JULDAT;
  decltype(&::DATCLL_) DATCLL;
};

// The library's functions; throws the kept load error (0x80040000 + 2 when
// no library file exists, else + 80, source "Serith23", "Problem loading the
// HEC library DLL.").
const HecFunctions& hecLibrary();

}  // namespace velmora::serith::internal
