// No include guard: every inclusion must undefine them again.

// The Windows headers turn TextOut, DrawText, DrawTextEx and GetClassName into their wide forms by
// macro. These are also operations of our own (the canvas, its font, the drawing devices, the skin
// objects), which must carry one name in every file, with or without those headers. Our code calls the
// system functions by their W names. Headers that include <windows.h> include this after it.
#undef TextOut
#undef DrawText
#undef DrawTextEx
#undef GetClassName
