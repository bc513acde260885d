#include "skin/sf_image.h"

CSFImage::~CSFImage() {
    Destroy();
}

void CSFImage::Destroy() {
    CRawImage::Destroy();
}
