/*
 * Fills a palette's own colour list once from a bitmap.
 */
#include "platform/TPalette.h"

#include "platform/TDib.h"

TPalette::TPalette(const TDib& dib) : itsColors(dib.Colors()) {}
