// Whether bytes are a JPEG picture that decodes cleanly.
#pragma once

#include <string>

namespace dovra {

// True only when libjpeg reads the header and every scan line without an
// error and without a warning (a file cut inside its image data decodes
// "successfully with warnings" and counts as not a JPEG here).
bool JpegDecodesCleanly(const std::string& bytes);

}  // namespace dovra
