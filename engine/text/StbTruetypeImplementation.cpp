// The one place the TrueType rasteriser is compiled, for every platform alike.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
