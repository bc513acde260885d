// Resource ids of the library. Plain macros: the resource script includes this file too.
#pragma once

#define IDI_TUNESTRAND 138
