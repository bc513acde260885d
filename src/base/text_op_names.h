#pragma once

// The Windows headers turn TextOut, DrawText and DrawTextEx into their wide forms by macro. These are
// also operations of the canvas, its font and the drawing devices, which must carry one name in every
// file, with or without those headers; our code calls the system functions by their W names.
#undef TextOut
#undef DrawText
#undef DrawTextEx
