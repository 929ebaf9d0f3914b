// TEMPORARY placeholder so that the libraries link until Image.cpp and SimpleSprite.cpp land:
// delete this file when they exist (it draws nothing).
#include "media/SimpleSprite.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
// During this call the object is still only an Image, so even for a SimpleSprite the virtual
// LoadBitmaps resolves to Image's own.
Image::Image(TDC& dc, const char* b, const char* m) { LoadBitmaps(dc, b, m); }
Image::~Image() { DeleteBitmaps(); }
TSize Image::Size() { return pItsSizedBitmap ? pItsSizedBitmap->Size() : TSize(); }
// No scaled copies are made: the sized pointers share the file-size bitmaps, so Size() reports 8
// by 8 after every load.
void Image::LoadBitmaps(TDC&, const char*, const char* m) { DeleteBitmaps(); pItsBitmap = new TBitmap(8, 8); pItsSizedBitmap = pItsBitmap; if (m) { pItsMask = new TBitmap(8, 8); pItsSizedMask = pItsMask; } }
void Image::Draw(TDC&, TPoint, TRect*) {}
void Image::Resize(TSize) {}
// Only the two file-size pointers are deleted, because the sized ones point to the same objects.
// Nulling all four lets the destructor run after an earlier call.
void Image::DeleteBitmaps() { delete pItsBitmap; delete pItsMask; pItsBitmap = pItsMask = pItsSizedBitmap = pItsSizedMask = nullptr; }
void Image::RestoreSize() {}
SimpleSprite::SimpleSprite(TDC& dc, const char* b, const char* m, TPoint p) : Image(dc, b, m), itsPosition(p) {}
SimpleSprite::~SimpleSprite() {}
void SimpleSprite::LoadBitmaps(TDC& dc, const char* b, const char* m) { Image::LoadBitmaps(dc, b, m); }
void SimpleSprite::Draw(TDC&, TPoint, TRect*) {}
void SimpleSprite::Resize(TSize) {}
void SimpleSprite::Show(TDC&) {}
void SimpleSprite::Erase(TDC&, TPoint) {}
void SimpleSprite::Move(TDC&, TPoint p) { itsPosition = p; }
