#include "skin/skin_res_mgr.h"

CSkinResMgr::~CSkinResMgr() = default;
